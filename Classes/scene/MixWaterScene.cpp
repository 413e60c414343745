/*
 * Runs the bottle hunt and the stirring that follows it, then hands over to the decoration scene.
 * `init` builds the nodes, and the first `onEnter` draws one target per shelf into `targets_` and
 * `found_`. Touches tick entries of `found_` off; when all are true, `pourComplete` brings in the
 * bar and the stick. From there the stick's move and end callbacks drive the game: moves fill the
 * bar, and letting go with a full bar starts the exit.
 */
#include "Classes/scene/MixWaterScene.h"

#include <algorithm>

#include "Classes/component/depends/UtilSet.h"
#include "Classes/frame/PicturesAhead.h"
#include "Classes/frame/SceneEnterController.h"
#include "Classes/scene/StationSounds.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "framework/services/TQAudioUtil.h"
#include "framework/services/TQVisibleRect.h"
#include "framework/tools/Tool.h"

using namespace engine;

namespace {

/// The scene changes make it by this.
[[maybe_unused]] const SceneEnterController::Registration kRegistration{
    Destination::MixWater, {&MixWaterScene::scene, &MixWaterScene::preparePictures}};

constexpr const char* kLayout = "mini.csb";
constexpr const char* kBackground = "bg/mixwater.jpg";
/// The bar that fills as the bowl is stirred.
constexpr const char* kPanelLayout = "ui/make_3.csb";

// Shelves and bottles count from 1.
constexpr int kShelves = 3;
constexpr int kBottlesPerShelf = 5;
/// The box that shows each shelf's found bottle.
constexpr int kBoxOfShelf[kShelves] = {3, 1, 2};
/// The name that a target picture takes when its bottle is found.
constexpr const char* kFoundMarker = "done";
/// The time from one target picture's pop, or jump, to the next one's.
constexpr float kBeatSeconds = 0.3f;
constexpr float kHopSeconds = 0.4f;
constexpr float kHopHeight = 20;

constexpr int kPanelZ = 100;
constexpr float kPanelDrop = 280;
constexpr int kBarParticleTag = 10;
constexpr float kPercentPerMove = 3;
constexpr float kFullEnough = 99;

constexpr int kStickZ = 101;
constexpr Vec2 kStickParked{1000, 200};
constexpr Vec2 kStickReady{480, 200};
constexpr float kSlideSeconds = 0.5f;
constexpr float kFarewellSeconds = 1.2f;
constexpr Vec2 kFarewellSlide{500, 0};

constexpr Vec2 kPourPlace{400, 330};
constexpr float kCarrySeconds = 1;
constexpr int kPourTrack = 0;
constexpr int kStandbyTrack = 1;
constexpr float kSpreadSeconds = 0.5f;
constexpr float kThrowSeconds = 1;
constexpr float kThrowHeight = 250;
constexpr float kLandingSeconds = 1;

void playSound(const std::string& path) {
    TQAudioUtil::getInstance()->playEffect(path);
}

// Bottle numbers run on from shelf to shelf, and the integer division needs them to start from 0:
// bottle 5 gives 4 / 5 + 1 = 1, and bottle 6 gives 5 / 5 + 1 = 2.
int shelfOf(int bottle) {
    return (bottle - 1) / kBottlesPerShelf + 1;
}

/// Names a shelf's target picture, and also the blink particle inside it.
std::string targetName(int shelf) {
    return format("default_%d", shelf);
}

std::string boxName(int shelf) {
    return format("inbox_%d", kBoxOfShelf[shelf - 1]);
}

ActionPtr hop() {
    return jumpBy(kHopSeconds, {}, kHopHeight, 1);
}

// The scene change comes last in the sequence, 1.2 + 0.5 = 1.7 seconds after the node starts to
// run it.
ActionPtr slideAwayToDecoration() {
    return sequence(delay(kFarewellSeconds),
                    eased(ease::backIn, moveBy(kSlideSeconds, kFarewellSlide)),
                    call([] { SceneEnterController::getInstance()->enterDecorateScene(); }));
}

void restart(ParticleSystem& particles) {
    particles.reset();
    particles.setVisible(true);
}

}  // namespace

void MixWaterScene::preparePictures() {
    textures().prepare({kBackground});
    preparePicturesIn({.layouts = {kLayout, kPanelLayout}});
}

bool MixWaterScene::init() {
    initWithCSBFile(kLayout);
    setBackground(kBackground);
    initUI();
    initTool();
    // A missing picture is stored as null, so that the index stays shelf - 1. The list must be
    // filled before `initParticle`, which hangs a blink on each picture, and before `onEnter`,
    // where the draw indexes it.
    for (int shelf = 1; shelf <= kShelves; ++shelf) {
        targetPictures_.push_back(findImage(targetName(shelf)));
    }
    initParticle();
    TQAudioUtil::getInstance()->playVoice("sound/model/hair/hair_leadinline.mp3",
                                          Voice::Instruction);
    return true;
}

void MixWaterScene::onEnter() {
    // The bottles are drawn from the clock as the game comes in, not as it is built, which may be
    // a while before, behind the loading screen.
    if (targets_.empty()) initTargetBottle();
    MixLayer::onEnter();
    playSound("sound/hair decoration/mix.mp3");
}

ImageView* MixWaterScene::findImage(const std::string& name) const {
    return findViewByName<ImageView>(getRootNode(), name);
}

void MixWaterScene::initUI() {
    for (int number = 1; number <= kShelves * kBottlesPerShelf; ++number) {
        ImageView* bottle = findImage(format("magic_bottle%d", number));
        if (!bottle) continue;
        bottle->setTouchCallback(std::bind_front(&MixWaterScene::onTouchEvent, this));
        // The tag is how `onTouchEvent` learns which bottle was touched, and it is the key into
        // `found_`.
        bottle->setTag(number);
    }
    // The first shelf's box is the timeline's to hide and show.
    for (int shelf = 2; shelf <= kShelves; ++shelf) {
        if (ImageView* box = findImage(boxName(shelf))) box->setVisible(false);
    }
    initProgressPanel();
}

void MixWaterScene::initProgressPanel() {
    Layout* panel = Layout::load(kPanelLayout);
    if (!panel) return;
    panel->setContentSize(director().getVisibleSize());
    addToUILayer(panel, kPanelZ);
    panel->setPositionY(panel->getPosition().y - kPanelDrop);
    panelTimeline_ = panel->getTimeline();
    panelTimeline_->pauseAtStart();

    progressBar_ = findViewByName<LoadingBar>(panel, "progress_sroll");
    if (!progressBar_) return;
    progressBar_->addChild(ParticleSystem::create("particle/progress_bar_in.plist"), 0,
                           kBarParticleTag);
    // This has to follow the adding of the particle, which `setProgress` looks up by tag and hides
    // at 0.
    setProgress(0);
}

void MixWaterScene::initTool() {
    magicStick_ = FindPosSprite::create(getMixRootPath() + "/tool/bar.png");
    magicStick_->setName("magic_stick");
    TQVisibleRect::setPosition(magicStick_, kStickParked.x, kStickParked.y);
    magicStick_->setEnable(false);
    addToUILayer(magicStick_, kStickZ);
    magicStick_->setMoveCallback([this] { magicStickMoveCall(); });
    magicStick_->setEndCallback([this] { magicStickEndCall(); });
}

// Draws one bottle from each shelf's own range, for shelf 2 from 6 to 10, and reads it back from
// the end of `targets_`. Only drawn bottles get a key in `found_`, which is how a touch tells a
// target from the rest.
void MixWaterScene::initTargetBottle() {
    for (int shelf = 1; shelf <= kShelves; ++shelf) {
        const int last = shelf * kBottlesPerShelf;
        UtilSet::getInstance()->randomNotRepeat(last - kBottlesPerShelf + 1, last, 1, targets_);
        const int bottle = targets_.back();
        found_[bottle] = false;

        ImageView* picture = targetPictures_[shelf - 1];
        if (!picture) continue;
        picture->loadTexture(getMixRootPath() + format("/%d.png", bottle));
        // The layout's scale is kept before the picture shrinks to nothing, as the pop has to end
        // at it.
        const float scale = picture->getScale();
        picture->setScale(0);
        const auto sparkle = [picture, shelf] {
            playSound("sound/tool/Magic_zing.mp3");
            if (Node* blink = picture->getChildByName(targetName(shelf))) blink->setVisible(true);
        };
        picture->run(sequence(after(kBeatSeconds * static_cast<float>(shelf), sparkle),
                              eased(ease::backOut, scaleTo(kBeatSeconds, scale))));
    }
    // Pops start at 0.3, 0.6 and 0.9 seconds, so this timeline starts together with the third.
    run(after(kBeatSeconds * kShelves, [this] {
        getActionTimeLine()->play("in1");
        playSound("sound/mix/toolspageturn.mp3");
    }));
}

void MixWaterScene::initParticle() {
    for (ImageView* picture : targetPictures_) {
        auto* blink = picture ? ParticleSystem::create("particle/mix/blink.plist") : nullptr;
        if (!blink) continue;
        picture->addChild(blink);
        blink->setPosition(picture->getContentSize().centre());
        // The blink keeps the picture's first name, so `showFound` can still find it by shelf and
        // the later renaming of the picture does not matter.
        blink->setName(picture->getName());
        blink->setVisible(false);
    }
}

void MixWaterScene::onTouchEvent(Widget* sender, TouchPhase phase) {
    if (phase != TouchPhase::Ended) return;
    const int bottle = sender->getTag();
    // The key must be tested before `found_[bottle]` is read: `operator[]` would insert a wrong
    // bottle as not found, and `toolIsExit` would then wait for it as well.
    if (!found_.contains(bottle)) {
        noticeTarget();
        playSound("sound/mix/click_wrong.mp3");
    } else if (found_[bottle]) {
        noticeTarget();
    } else {
        showFound(bottle);
        // This must be set before `toolIsExit` reads the map. It also sends further touches on
        // this bottle to the branch above, so the stirring is started only once.
        found_[bottle] = true;
        // It leaves the shelf for the bowl, where its picture pours.
        sender->run(together(hop(), fadeOut(kHopSeconds)));
        toolIsExit();
        playSound("sound/mix/click_right.mp3");
    }
}

void MixWaterScene::showFound(int bottle) {
    const int shelf = shelfOf(bottle);
    const bool shownByTimeline = shelf == 1;
    if (shownByTimeline) getActionTimeLine()->play("in2");
    if (ImageView* box = findImage(boxName(shelf))) {
        if (!shownByTimeline) box->setVisible(true);
        box->loadTexture(format("mixwater/using/%d.png", bottle));
    }

    if (ImageView* picture = targetPictures_[shelf - 1]) {
        if (Node* blink = picture->getChildByName(targetName(shelf))) blink->removeFromParent();
        // The new name is what makes `noticeTarget` leave this picture out of later hints.
        picture->setName(kFoundMarker);
    }
}

// Each remaining picture starts 0.3 seconds after the one before. With two left they jump at 0 and
// 0.3, and the guard drops at 0.6; until then further calls do nothing, so quick wrong touches do
// not pile up jumps.
void MixWaterScene::noticeTarget() {
    if (hintGuard) return;
    hintGuard = true;
    float seconds = 0;
    for (ImageView* picture : targetPictures_) {
        if (!picture || picture->getName() == kFoundMarker) continue;
        picture->run(sequence(delay(seconds), hop()));
        seconds += kBeatSeconds;
    }
    run(after(seconds, [this] { hintGuard = false; }));
}

void MixWaterScene::toolIsExit() {
    if (std::ranges::all_of(found_, [](const auto& entry) { return entry.second; })) pourComplete();
}

void MixWaterScene::pourComplete() {
    if (const ImageView* bowl = findImage("bowl")) {
        bowlArea_ = {bowl->toWorld({}), bowl->getBoundingBox().size};
    }
    panelTimeline_->play("in");
    // The stick can be dragged only once it has arrived, or a drag would compete with the move.
    magicStick_->run(sequence(
        eased(ease::backOut, moveTo(kSlideSeconds, kStickReady)), call([this] {
            TQAudioUtil::getInstance()->playVoice("sound/tool/magic_stick.mp3", Voice::Instruction);
            magicStick_->setEnable(true);
        })));
}

bool MixWaterScene::isBowlFull() const {
    return progressBar_ && progressBar_->getPercent() >= kFullEnough;
}

// The caller must have checked that `progressBar_` exists. The particle rides on the edge of the
// filling: at 30 of 100 it stands at 0.3 of the bar's width.
void MixWaterScene::setProgress(float percent) {
    progressBar_->setPercent(percent);
    if (Node* particle = progressBar_->getChildByTag(kBarParticleTag)) {
        const float share = percent / LoadingBar::kFull;
        particle->setPosition(progressBar_->getContentSize().at({share, kAnchorCentre.y}));
        particle->setVisible(percent > 0);
    }
}

// Progress counts move callbacks inside the bowl, not distance or time. From 0, 33 moves of 3
// reach 99, which passes as full; the next move sets the bar to its end and stops the sound.
void MixWaterScene::magicStickMoveCall() {
    if (!progressBar_ || !bowlArea_.contains(magicStick_->getPosition())) return;
    if (isBowlFull()) {
        setProgress(LoadingBar::kFull);
        TQAudioUtil::getInstance()->stopEffectBySoundId(blendSound_);
        return;
    }
    setProgress(progressBar_->getPercent() + kPercentPerMove);
    // This check stands after the progress, so that every move fills the bar but only the first of
    // a drag starts the sound.
    if (blending_) return;
    blending_ = true;
    blendSound_ = TQAudioUtil::getInstance()->playEffect("sound/mix/blend.mp3", true);
}

// Letting go early keeps the progress: the sound stops, and clearing `blending_` lets the next
// drag start it again.
void MixWaterScene::magicStickEndCall() {
    TQAudioUtil::getInstance()->stopEffectBySoundId(blendSound_);
    blending_ = false;
    if (!isBowlFull()) return;

    // Catching the stick on its way out would start a second hand-over.
    magicStick_->setEnable(false);
    panelTimeline_->play("out");
    playSound("sound/mix/click_right.mp3");
    const Vec2 offScreen{kStickParked.x, magicStick_->getPosition().y};
    magicStick_->run(sequence(eased(ease::backIn, moveTo(kSlideSeconds, offScreen)),
                              call([this] { mixComplete(); })));
}

// The stick is already off to the side here, so its slide serves mainly as the 1.7 second wait
// before the scene change.
void MixWaterScene::mixComplete() {
    magicStick_->run(slideAwayToDecoration());
}

void MixWaterScene::toolBegin(Tool* tool) {
    // The whole level is raised, since a tool's own order counts only among its siblings;
    // `toolEnd` lowers it again.
    if (Node* level = tool->getParent()) level->setZ(1);
    playSound("sound/tool/candle_light.mp3");
}

void MixWaterScene::toolEnd(Tool* tool) {
    if (Node* level = tool->getParent()) level->setZ(0);
}

// Animations are named after the tool's tag: tag 4 plays `4_standby` while it is carried and `4`
// on arrival, each on its own track. The skeleton starts where the held sprite is, so the change
// from one to the other does not jump.
void MixWaterScene::toolIsUsing() {
    if (!currentTool_ || !pourSkeleton_) return;
    UtilSet::getInstance()->lockScreen();
    const Sprite* held = currentTool_->getUseSprite();
    const std::string animation = std::to_string(currentTool_->getTag());
    pourSkeleton_->setAnimation(kStandbyTrack, animation + "_standby", false);
    pourSkeleton_->setVisible(true);
    pourSkeleton_->setPosition(held->toWorld(held->getAnchorInPoints()));

    const auto pour = [skeleton = pourSkeleton_.get(), animation] {
        playSound("sound/tool/water_pour.mp3");
        skeleton->setAnimation(kPourTrack, animation, false);
    };
    const Vec2 bowl = TQVisibleRect::getPosition(kPourPlace.x, kPourPlace.y);
    pourSkeleton_->run(sequence(moveTo(kCarrySeconds, bowl), call(pour)));
}

// The throw starts after 0.5 seconds and lasts 1; the landing burst then gets 1 more, so
// `allCompleted` runs at 2.5. The target is the travel node's position at the time of this call.
void MixWaterScene::particleSpreadIn() {
    if (!spreadParticle_ || !landingParticle_ || !travelNode_) return;
    restart(*spreadParticle_);
    spreadParticle_->run(sequence(
        delay(kSpreadSeconds), jumpTo(kThrowSeconds, travelNode_->getPosition(), kThrowHeight, 1),
        call([this] { restart(*landingParticle_); }),
        after(kLandingSeconds, [this] { allCompleted(); })));
}

void MixWaterScene::allCompleted() {
    if (travelNode_) travelNode_->run(slideAwayToDecoration());
}
