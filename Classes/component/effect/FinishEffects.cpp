// The little scenes with which the hair tools finish a stroke before they go home. A station asks
// for one through the game state's animation flag.

#include "Classes/component/effect/EffectSteps.h"
#include "Classes/frame/GameData.h"
#include "engine/particles/ParticleSystem.h"
#include "framework/services/TQAudioUtil.h"
#include "framework/services/TQVisibleRect.h"

using namespace engine;
using namespace effect_steps;

DECLARE_EFFECT(AfterShadow_1_ex);
DECLARE_EFFECT(AfterShadow_1_e);
DECLARE_EFFECT(AfterShadow_1_ext);
DECLARE_EFFECT(AfterShadow_1_tool);
DECLARE_EFFECT(AfterShadow_2_tool);

namespace {

constexpr float kApproachSeconds = 0.3f;
constexpr float kSweepSeconds = 0.5f;
constexpr float kSweepEaseRate = 5;
constexpr float kPauseAfterSweep = 0.15f;
constexpr Vec2 kSweep{0, -400};

constexpr float kSpraySeconds = 0.5f;
constexpr float kPuffSeconds = 0.35f;
/// From the top of the can.
constexpr float kNozzleDepth = 30;
constexpr Vec2 kRightOfHead{115, 715};
constexpr Vec2 kLeftOfHead{-335, 715};

constexpr float kCutSeconds = 0.75f;
constexpr float kSnipFrameSeconds = 0.2f;
constexpr float kReachSeconds = 0.2f;
constexpr float kSlideSeconds = 0.45f;
constexpr Vec2 kSlide{-180, 0};
constexpr float kHairFallSeconds = 0.4f;
constexpr Vec2 kBlades{1.0f / 6, 2.0f / 3};

GameData& game() {
    return *GameData::getInstance();
}

void playSound(const std::string& path) {
    TQAudioUtil::getInstance()->playEffect(path);
}

/// Places by the model are given in the tool's space as on a screen of the design height. On a
/// taller one the strip stays at the bottom while the model stands higher.
Vec2 byTheModel(Vec2 place) {
    return place + Vec2{0, TQVisibleRect::getDesignOffset().y};
}

void burst(Sprite& sprite, const std::string& file, Vec2 place, float seconds) {
    ParticleSystem* particles = ParticleSystem::create(file);
    if (!particles) return;
    particles->setPosition(place);
    particles->setDuration(seconds);
    particles->setAutoRemove(true);
    sprite.addChild(particles);
}

void puff(Sprite& can, const std::string& sound) {
    burst(can, "hairsalon/spray.plist", {0, can.getContentSize().height - kNozzleDepth},
          kPuffSeconds);
    playSound(sound);
}

ActionPtr goHome(Tool& tool, UseSprite useSprite) {
    return sequence(returnUpright(tool.getOriginUse(), kQuickReturn),
                    restAndUnlock(tool, useSprite));
}

ActionPtr fadeShadowIn(Tool& tool) {
    return call([&tool] { tool.getNormalSprite()->run(fadeIn(kQuickReturn)); });
}

/// Shows the picture that the station has asked for, if any, for the length of a sweep.
void showWorkingPicture(Sprite& sprite, const std::string& sound) {
    const std::string picture = game().getAnimationPath();
    if (picture.empty()) return;
    sprite.run(animate({.frames = {SpriteFrame::load(picture)},
                        .secondsPerFrame = kSweepSeconds,
                        .restoresFrame = true}));
    game().setAnimationPath("");
    playSound(sound);
}

/// Goes to the top of the section that was worked on, and sweeps down it.
void sweepDown(Tool& tool, const std::string& sound, UseSprite useSprite) {
    lockAndStop(tool);
    Sprite& use = *tool.getUseSprite();
    ActionPtr home = sequence(goHome(tool, useSprite), fadeShadowIn(tool));
    if (!game().getAnimationFlag()) return use.run(std::move(home));

    use.run(sequence(moveTo(kApproachSeconds, byTheModel(game().getToolPos())),
                     call([&use, sound] { showWorkingPicture(use, sound); }),
                     eased(ease::inOut(kSweepEaseRate), moveBy(kSweepSeconds, kSweep)),
                     delay(kPauseAfterSweep), std::move(home),
                     call([] { game().setAnimationFlag(false); })));
}

void snip(Sprite& scissors) {
    const Vec2 target = byTheModel(game().getMapInnerPos());
    scissors.run(animate({.frames = {SpriteFrame::load("hair_style/tool/scissor_u_1.png"),
                                     SpriteFrame::load("hair_style/tool/scissor_u_2.png")},
                          .secondsPerFrame = kSnipFrameSeconds,
                          .loops = 2,
                          .restoresFrame = true}));
    scissors.run(sequence(moveBy(kReachSeconds, {target.x, target.y - scissors.getPosition().y}),
                          moveBy(kSlideSeconds, kSlide)));
    burst(scissors, "hairsalon/hairFall.plist", scissors.getContentSize().at(kBlades),
          kHairFallSeconds);
    playSound("hairstyle/scissors_use.mp3");
}

/// Whether an animation was asked for; the request is then used up.
bool takeRequest() {
    const bool requested = game().getAnimationFlag();
    game().setAnimationFlag(false);
    return requested;
}

}  // namespace

/// The dye brushes.
void AfterShadow_2_tool::execute(Tool* tool, bool /*activeTouch*/) {
    sweepDown(*tool, "sound/hairdye/dye_use.mp3", UseSprite::Shown);
}

/// The straightener and the curling iron.
void AfterShadow_1_tool::execute(Tool* tool, bool /*activeTouch*/) {
    sweepDown(*tool, "hairstyle/jiaban_use.mp3", UseSprite::Hidden);
}

/// A spray that puffs once, where it is.
void AfterShadow_1_ext::execute(Tool* tool, bool /*activeTouch*/) {
    lockAndStop(*tool);
    tool->getNormalSprite()->run(fadeIn(kQuickReturn));
    Sprite& can = *tool->getUseSprite();
    if (takeRequest()) puff(can, "sound/hairstyle/spray_use.mp3");
    can.run(sequence(delay(kSpraySeconds), goHome(*tool, UseSprite::Hidden)));
}

/// A spray that puffs on either side of the head. It leaves the request standing.
void AfterShadow_1_e::execute(Tool* tool, bool /*activeTouch*/) {
    lockAndStop(*tool);
    tool->getNormalSprite()->run(fadeIn(kQuickReturn));
    Sprite& can = *tool->getUseSprite();
    if (!game().getAnimationFlag()) return can.run(goHome(*tool, UseSprite::Hidden));

    const auto sprayFrom = [&can](Vec2 place, float scaleX) {
        const auto spray = [&can, place, scaleX] {
            can.setScaleX(scaleX);
            can.setPosition(byTheModel(place));
            puff(can, "sound/hairstyle/spray_pick.mp3");
        };
        return sequence(call(spray), delay(kSpraySeconds));
    };
    can.run(sequence(sprayFrom(kRightOfHead, 1), sprayFrom(kLeftOfHead, -1),
                     goHome(*tool, UseSprite::Hidden), call([&can] { can.setScaleX(1); })));
}

/// The scissors.
void AfterShadow_1_ex::execute(Tool* tool, bool /*activeTouch*/) {
    lockAndStop(*tool);
    Sprite& scissors = *tool->getUseSprite();
    if (takeRequest()) snip(scissors);
    scissors.run(
        sequence(delay(kCutSeconds), goHome(*tool, UseSprite::Hidden), fadeShadowIn(*tool)));
}
