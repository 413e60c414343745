/*
 * Builds a full-screen overlay from one row of a table, slides its figure in from the left and its
 * bubble from the right, and later slides both out again. `initWithType` places everything off the
 * screen or transparent, and `onEnter` starts the movement. A tap and a timer both end in
 * `exitAnimation`, which calls the delegate and removes the layer. The timers belong to `JBHelper`
 * and not to the layer, so the layer keeps their keys and must cancel them itself.
 */
#include "Classes/component/helper/GuideLayer.h"

#include <filesystem>

#include "Classes/component/helper/JBHelper.h"
#include "engine/actions/Actions.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "framework/services/TQVisibleRect.h"

using namespace engine;

namespace {

struct Guide {
    // The file's stem must also be the name of the armature in it, because `initArmature` derives
    // the one from the other.
    const char* armatureFile;
    /// Where the armature comes to rest, in the design area.
    Vec2 position;
    float scale;
    const char* picture;
};

/// By `GuideType`. assets/guide/ draws each figure to suit her position and scale here.
// clang-format off
constexpr std::array<Guide, 8> kGuides{{
    {"studio/animation/map/bath/bath_model.ExportJson",     {334.45f, 654.07f}, 1.15f, "ui/guide/bath.png"},
    {"studio/animation/map/cake/cake_model.ExportJson",     {356.6f,  412.7f},  1.15f, "ui/guide/cake.png"},
    {"studio/animation/map/make/make_model.ExportJson",     {334.01f, 618.76f}, 1.3f,  "ui/guide/makeup.png"},
    {"studio/animation/map/spa/spa_model.ExportJson",       {271.69f, 445.1f},  0.9f,  "ui/guide/spa.png"},
    {"studio/animation/map/dress/dress_model.ExportJson",   {332.46f, 620.74f}, 1.1f,  "ui/guide/dressup.png"},
    {"studio/animation/map/photo1/selfie_model.ExportJson", {302.06f, 322.39f}, 1.0f,  "ui/guide/show_1.png"},
    {"studio/animation/map/table/table_model.ExportJson",   {360.91f, 407.52f}, 0.9f,  "ui/guide/table.png"},
    {"studio/animation/map/photo2/door.ExportJson",         {307.69f, 508.49f}, 0.95f, "ui/guide/show_2.png"},
}};
// clang-format on

constexpr Rgba kClear{255, 255, 0, 0};
/// The veil's picture is one point square.
constexpr Size kVeilSize{768, 1136};
constexpr Vec2 kBubbleRest{320, 480};

constexpr float kClosableAfter = 2;
constexpr float kClosesAfter = 5;
constexpr float kEntryDelay = 0.8f;
constexpr float kEntrySeconds = 2;
constexpr float kVeilDelay = 1;
constexpr float kVeilSeconds = 0.6f;
constexpr float kExitSeconds = 0.25f;

// Lets the animations run when a part is missing because its file did not load.
void runOn(Node* node, ActionPtr action) {
    if (node) node->run(std::move(action));
}

// The delay stays outside the easing, so that only the move itself is curved.
ActionPtr springIn(TweenPtr move) {
    return sequence(delay(kEntryDelay), eased(ease::elasticOut, std::move(move)));
}

/// How far right of its resting place the bubble is just off the screen.
float bubbleTravel(const Node& bubble, const Node& layer) {
    // Half of each width, as the bubble is placed by its centre. With a bubble 400 wide on a layer
    // 640 wide this is 520: from 320 the centre goes to 840, and the left edge lies at 640, the
    // layer's right edge.
    return (bubble.getContentSize().width + layer.getContentSize().width) / 2;
}

}  // namespace

GuideLayer* GuideLayer::create(GuideType type) {
    const auto layer = make<GuideLayer>();
    return layer->initWithType(type) ? pooled(layer.get()) : nullptr;
}

// The timers go first, since their callbacks use this layer. The textures are dropped by a timer
// on the texture cache, which doesn't need the layer to exist any more.
GuideLayer::~GuideLayer() {
    cancelTimers();
    armatureData().removeFile(armatureFile_);
    removeAllChildren();
    // Removed children hold on to their textures until the step is over.
    scheduler().scheduleOnce(&textures(), "GuideLayer", 0, [](float) { textures().dropUnused(); });
}

bool GuideLayer::initWithType(GuideType type) {
    // `None` is -1 and turns into the largest unsigned value, so the one comparison below rejects
    // it together with numbers past the table.
    const auto index = static_cast<std::size_t>(type);
    if (index >= kGuides.size()) return false;
    const Guide& guide = kGuides[index];
    armatureFile_ = guide.armatureFile;
    target_ = guide.position;

    JBHelper* helper = JBHelper::getInstance();
    setFill(kClear);
    // Has to come before the veil and the bubble, which are placed by the content size that this
    // sets.
    helper->setLayerColorCenterOfScreen(this);
    initVeil();
    initBubble(guide.picture);
    initArmature();
    if (armature_) armature_->setScale(guide.scale);

    const auto onTouch = [this](JBHelper::_EventParams touch) {
        // The layer fills the screen, so a tap anywhere will do, but until the first timer has
        // fired it is swallowed without effect.
        if (canClose_ && touch.isTouchEndedInSide()) exitAnimation();
    };
    helper->addNodeEvent(this, onTouch, /*swallows=*/true);
    // A second call would overwrite the keys of timers that still run, and nothing could cancel
    // those afterwards.
    cancelTimers();
    timerKeys_ = {helper->delayInvoked(kClosableAfter, [this] { canClose_ = true; }),
                  helper->delayInvoked(kClosesAfter, [this] { exitAnimation(); })};
    return true;
}

void GuideLayer::initVeil() {
    veil_ = Sprite::create("ui/guide/translucent.png");
    if (!veil_) return;
    veil_->setScale(kVeilSize.width, kVeilSize.height);
    veil_->setPosition(getContentSize().centre());
    // `enterAnimation` fades it in.
    veil_->setOpacity(0);
    addChild(veil_);
}

void GuideLayer::initBubble(const std::string& picture) {
    bubble_ = Sprite::create("ui/guide/bg.png");
    if (!bubble_) return;
    TQVisibleRect::setPosition(bubble_, kBubbleRest.x + bubbleTravel(*bubble_, *this),
                               kBubbleRest.y);
    addChild(bubble_);
    if (Sprite* subject = Sprite::create(picture)) {
        // A child's position counts from its parent's corner, so this is the middle of the bubble.
        subject->setPosition(bubble_->getContentSize().centre());
        bubble_->addChild(subject);
    }
}

void GuideLayer::initArmature() {
    if (armatureFile_.empty()) return;
    // For example, "studio/animation/map/bath/bath_model.ExportJson" gives "bath_model".
    const std::string name = std::filesystem::path(armatureFile_).stem();
    logLine("armature name is: %s", name.c_str());
    armature_ = Armature::load(armatureFile_, name);
    if (!armature_) return;
    JBHelper::getInstance()->setBonesBlendFuncAlpha(armature_);
    // Starts beyond the left edge by the resting distance and the figure's own unscaled width:
    // resting at 334.45 with a width of 300, it starts at -634.45.
    TQVisibleRect::setPosition(armature_, -target_.x - armature_->getContentSize().width,
                               target_.y);
    addChild(armature_);
    armature_->play("Animation1");
}

void GuideLayer::onEnter() {
    ColorLayer::onEnter();
    enterAnimation();
}

void GuideLayer::enterAnimation() {
    const Vec2 target = TQVisibleRect::getPosition(target_.x, target_.y);
    runOn(armature_, springIn(moveTo(kEntrySeconds, target)));
    // This move is relative and undoes the offset that `initBubble` added, so both must take the
    // distance from `bubbleTravel`. The figure's move above is to an absolute place.
    if (bubble_) bubble_->run(springIn(moveBy(kEntrySeconds, {-bubbleTravel(*bubble_, *this), 0})));
    runOn(veil_, sequence(delay(kVeilDelay), fadeIn(kVeilSeconds)));
}

void GuideLayer::exitAnimation() {
    // A tap and the closing timer can both arrive here; only the first call starts the exit, so
    // the delegate is called once.
    if (std::exchange(exiting_, true)) return;
    cancelTimers();
    const float width = director().getVisibleSize().width;
    runOn(armature_, moveBy(kExitSeconds, {-width, 0}));
    runOn(bubble_, moveBy(kExitSeconds, {width, 0}));
    // The overlay's own action, so that it leaves even if it has no bubble.
    run(after(kExitSeconds, [this] {
        // Keeps the layer alive to the end of this block, even if the delegate removes it or
        // `removeFromParent` drops the last other reference.
        const Ref<GuideLayer> held = this;
        // Calls a copy, so the delegate may replace itself through `setDelegate` while it runs.
        if (const auto delegate = delegate_) delegate();
        removeFromParent();
    }));
}

// The keys are emptied as they are taken, so a repeated call does nothing. The timers were set
// without a target node and are therefore found under `JBHelper`.
void GuideLayer::cancelTimers() {
    for (const std::string& key : std::exchange(timerKeys_, {})) {
        if (!key.empty()) scheduler().unschedule(JBHelper::getInstance(), key);
    }
}
