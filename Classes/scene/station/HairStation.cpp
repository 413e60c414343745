/*
 * Changes the model's hair a section at a time, or fades a whole braid or bun in, and records the
 * result in the game state. `toolBegin` hands an accepted tool to the station's `takeUp`. For
 * sections, `changeData` and `changeState` update the station's own maps, while `changePart`
 * records and shows the new look. `fadeInPiece` does both for a braid or bun. `initData` has to
 * fill `partLengths` before any length is changed.
 */
#include "Classes/scene/station/HairStation.h"

#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"
#include "framework/services/Analytics.h"
#include "framework/services/TQAudioUtil.h"

using namespace engine;

namespace {

constexpr int kMovesToRubIn = 80;
constexpr std::uint8_t kFaintOpacity = 100;
constexpr int kIncomingPieceTag = 7;

constexpr int kLeavingPieceTag = 8;

void setOpacityShare(Node& node, std::uint8_t from, std::uint8_t to, float share) {
    // The difference is an int, so fading down goes negative instead of wrapping: 200 to 0 at a
    // share of 0.25 gives 150.
    node.setOpacity(static_cast<std::uint8_t>(std::lround(from + (to - from) * share)));
}

/// Ends a piece's change of picture at once.
void settleIncomingPiece(Sprite& piece) {
    // Either child may be absent, depending on how far the change had got: the incoming one is
    // there first, the leaving one after the swap.
    if (Node* leaving = piece.getChildByTag(kLeavingPieceTag)) leaving->removeFromParent();
    auto* incoming = dynamic_cast<Sprite*>(piece.getChildByTag(kIncomingPieceTag));
    if (!incoming) return;
    piece.setFrame(incoming->getFrame());
    incoming->removeFromParent();
}

/// The piece takes the picture that covers it, and the one it had goes from underneath, where
/// the new one leaves the room free.
Sprite* takeIncomingPiece(Sprite& piece) {
    // Copied first, because settling overwrites the piece's own frame.
    const SpriteFrame old = piece.getFrame();
    settleIncomingPiece(piece);
    Sprite* leaving = Sprite::create(old);
    leaving->setPosition(piece.getContentSize().centre());
    piece.addChild(leaving, -1, kLeavingPieceTag);
    return leaving;
}

/// Where a tool starts its sweep down each section.
const std::map<std::string, Vec2> partPositions = {
    {"chushi_1_1", {210, 650}}, {"chushi_1_2", {140, 650}}, {"chushi_1_3", {470, 680}},
    {"chushi_1_4", {520, 680}}, {"chushi_1_5", {495, 770}},
};

const std::vector<std::string> kPraise = {
    "sound/hairstyle/classic.mp3",           "sound/hairstyle/fabulousstyle.mp3",
    "sound/hairstyle/favoritehairstyle.mp3", "sound/hairstyle/followfashion.mp3",
    "sound/hairstyle/goodtest.mp3",          "sound/hairstyle/nice.mp3",
    "sound/hairstyle/so impressive.mp3",     "sound/hairstyle/gorgeous.mp3",
};

}  // namespace

void HairStation::initData() {
    // `getIsPiece` is true when the hair is in sections; with a braid or bun there is no section
    // length to read, so each starts at 4.
    const bool inParts = GameData::getInstance()->getIsPiece();
    for (int n = 1; n <= kHairSections; ++n) {
        partLengths[partBone(n)] = inParts ? recordOf(partBone(n)).length : kLongestHair;
    }
}

void HairStation::onEnter() {
    GridStation::onEnter();
    Analytics::sendScreenEvent(greeting_.screenName);
}

void HairStation::onEnterFinished() {
    GridStation::onEnterFinished();
    playEntry();
    TQAudioUtil::getInstance()->playVoice(greeting_.guideVoice, Voice::Instruction);
    TQAudioUtil::getInstance()->playBackGroundMusic(greeting_.music);
}

void HairStation::toolBegin(Tool* tool) {
    // The two-sided spray leaves its request standing, which must not set off the next tool.
    GameData::getInstance()->setAnimationFlag(false);
    if (!tool || isLayoutPlaying()) return;
    // Set before `takeUp`, which can then rely on the new tool being current.
    currentTool_ = tool;
    takeUp(*tool);
}

void HairStation::pageChange(int page) {
    GridStation::pageChange(page);
    // Rubs counted on the old page don't carry over to the next tool.
    moveCounter = 0;
}

void HairStation::closeGrid() {
    // Hiding may also let go of the current tool, so it is skipped when no grid was asked for.
    if (gridWanted) hideGrid();
}

void HairStation::praise() {
    playModelSoundByRandom(kPraise);
}

bool HairStation::changeData(const std::string& part, bool longer) {
    // A section missing from the map would be added at 0, outside the range of 1 to 4. From 3,
    // longer gives 4 and true; asked again, it stays at 4 and gives false.
    int& level = partLengths[part];
    if (level == (longer ? kLongestHair : kShortestHair)) return false;
    level += longer ? 1 : -1;
    return true;
}

// True means that the section is known, even if it was already in that state.
bool HairStation::changeState(const std::string& part, bool straight) {
    const auto state = partStraight.find(part);
    if (state == partStraight.end()) return false;
    state->second = straight;
    return true;
}

_HairData HairStation::recordOf(const std::string& part) {
    return GameData::getInstance()->getStyleDataMap()[part];
}

void HairStation::changePart(Bone& bone, const std::string& part, int number,
                             const _HairData& hair) {
    // Recorded before the picture is tried, so the state holds even when the section ends up
    // showing nothing.
    GameData::getInstance()->setStyleData(hair.kind, part, hair.style, hair.color, hair.length);
    if (!bone.showPicture(SpriteFrame::load(partPicture(number, hair)))) {
        bone.changeDisplay(Bone::kNoDisplay);
    }
    // Comes after the bone has its new picture, so that the one it replaced can count as unused.
    textures().dropUnused();
}

void HairStation::requestSweep(const std::string& part, Vec2 shift) {
    const auto start = partPositions.find(part);
    GameData& data = *GameData::getInstance();
    // A section without a listed start sweeps from the shift alone. With a shift of {10, 0},
    // "chushi_1_1" starts at {220, 650}.
    data.setToolPos((start != partPositions.end() ? start->second : Vec2{}) + shift);
    data.setAnimationFlag(true);
}

bool HairStation::countRub() {
    // The count goes up inside this call, so the line can't be removed as mere logging.
    logLine("time = %d", ++moveCounter);
    // The 80th move still gives false; the 81st gives true and sets the count back to 0.
    if (moveCounter <= kMovesToRubIn) return false;
    moveCounter = 0;
    return true;
}

bool HairStation::fadeInPiece(const std::string& boneName, const std::string& picture,
                              float seconds) {
    Bone* bone = findBone(boneName);
    const SpriteFrame frame = SpriteFrame::load(picture);
    if (!bone || !frame) return false;
    Sprite* shown = bone->getDisplayIndex() == 0 ? bone->getDisplayAs<Sprite>() : nullptr;
    // A change still under way is finished first, so that the new one starts from a piece without
    // leftover children.
    if (shown) settleIncomingPiece(*shown);
    // With nothing solid to cover, as when an earlier fade-in was cut short, the new picture
    // replaces the old at once and fades in from faint.
    if (!shown || !shown->getFrame() || shown->getOpacity() != kOpaque) {
        if (!bone->showPicture(frame)) return false;
        bone->setOpacity(kFaintOpacity);
        animateDisplay(*bone->getDisplay(), fadeIn(seconds));
    } else {
        // The piece as it is stays whole underneath until the new one has covered it.
        Sprite* incoming = Sprite::create(frame);
        incoming->setPosition(shown->getContentSize().centre());
        incoming->setOpacity(kFaintOpacity);
        shown->addChild(incoming, 0, kIncomingPieceTag);
        const auto coverUp = [incoming](Node&) {
            return [incoming](float share) {
                setOpacityShare(*incoming, kFaintOpacity, kOpaque, share);
            };
        };
        const auto uncover = [](Node& piece) {
            // The swap waits for the new picture to be opaque; any earlier, the old one would show
            // through it.
            Sprite* leaving = takeIncomingPiece(static_cast<Sprite&>(piece));
            return [leaving](float share) { setOpacityShare(*leaving, kOpaque, 0, share); };
        };
        // For a fade of 0.8 s, the old picture leaves over the next 0.4 s, so the whole change
        // takes 1.2 s.
        animateDisplay(*shown, sequence(tween(seconds, coverUp), tween(kPieceLeaveSeconds, uncover),
                                        call([shown] { settleIncomingPiece(*shown); })));
    }
    // `prepareHair` reads this path later; a failed call returns before it and leaves the last one
    // standing.
    GameData::getInstance()->setColorPath(picture);
    return true;
}
