/*
 * Implements the toolbox's touch callbacks, colour layers, delays, random values and captures. The
 * touch methods all lead to `setNodeEvent`, which wraps the callback and registers it with
 * `listenToTouches`. Delays without a target node run as timers of the single instance, told apart
 * by random keys. Bad arguments don't stop the program: they are passed over or logged by `check`,
 * and the method returns a fallback.
 */
#include "Classes/component/helper/JBHelper.h"

#include "Classes/component/depends/Capture.h"
#include "Classes/component/depends/NodeTouch.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/TouchDispatcher.h"

using namespace engine;

namespace {

constexpr const char* kSourcePath = "Classes/component/helper/JBHelper";
// Only the hyphens survive in a key; `randomUUID` replaces each x with a letter.
constexpr const char* kKeyPattern = "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx";

void centreOn(Node& node, Vec2 centre, Size size) {
    node.setAnchor(kAnchorCentre);
    // Without this the anchor could be left out of the placing, and `centre` would then not be the
    // node's middle.
    node.setIgnoreAnchorForPosition(false);
    node.setPosition(centre);
    node.setContentSize(size);
}

}  // namespace

JBHelper* JBHelper::_pHelper = nullptr;

JBHelper* JBHelper::getInstance() {
    if (!_pHelper) _pHelper = new JBHelper;
    return _pHelper;
}

// The default `place` is evaluated where `check` is called, so the logged line is the caller's. An
// empty message logs the place alone.
bool JBHelper::check(bool condition, const std::string& message, const char* operation,
                     std::source_location place) {
    if (condition) return true;
    if (!message.empty()) logLine("Assert failed: %s", message.c_str());
    logLine("%s function:%s line:%d", kSourcePath, operation, static_cast<int>(place.line()));
    return false;
}

bool JBHelper::_EventParams::isTouchInSide() const {
    const Node* node = getRef();
    return node && touch && node->boxContains(touch->location);
}

void JBHelper::setNodeEvent(Node* node, bool movesWithTouch, NodeCallback callback, bool swallows) {
    const auto report = [node, callback = std::move(callback)](TouchPhase phase,
                                                               const Touch& touch) {
        // An empty callback is allowed: the listener still exists and can swallow touches, which
        // is what `lockScreen` relies on.
        if (callback) callback({node, phase, &touch, touchDispatcher().getCurrentEvent()});
    };
    listenToTouches(node, {.swallows = swallows, .dragsNode = movesWithTouch, .report = report});
}

void JBHelper::addNodeEvent(Node* node, NodeCallback callback, bool swallows) {
    setNodeEvent(node, /*movesWithTouch=*/false, std::move(callback), swallows);
}

void JBHelper::addNodeMoveEvent(Node* node, NodeCallback callback) {
    setNodeEvent(node, /*movesWithTouch=*/true, std::move(callback), /*swallows=*/true);
}

void JBHelper::lockScreen() {
    Scene* scene = director().getRunningScene();
    // The tag shows that the scene is locked already, so repeated calls add no second layer and a
    // single unlock is enough.
    if (!scene || scene->getChildByTag(kLockTag)) return;
    ColorLayer* lock = createLayerColor({{}, director().getVisibleSize()}, kLockColor);
    // `createLayerColor` centres the layer on the origin, where three quarters of it would lie off
    // the screen. With the anchor in the corner it covers the screen from there.
    lock->setAnchor({});
    lock->setGlobalZ(kTopZ);
    scene->addChild(lock, kTopZ, kLockTag);
    addNodeEvent(lock, {}, /*swallows=*/true);
}

ColorLayer* JBHelper::createLayerColor(const Rect& rect, Rgba color) {
    ColorLayer* layer = ColorLayer::create(color);
    // The origin is taken as the middle: origin (100, 100) with size 50 by 50 covers 75 to 125
    // both ways.
    centreOn(*layer, rect.origin, rect.size);
    return layer;
}

void JBHelper::setLayerColorCenterOfScreen(ColorLayer* layer) {
    const Size screen = director().getVisibleSize();
    if (layer) centreOn(*layer, screen.centre(), screen);
}

void JBHelper::setPositionBy(Node* node, float dx, float dy) {
    if (node) node->setPosition(node->getPosition() + Vec2{dx, dy});
}

Rect JBHelper::getNodeRect(const Node* node) const {
    return node ? Rect{node->toWorld({}), node->getContentSize()} : Rect{};
}

bool JBHelper::isPointInNode(Vec2 worldPoint, const Node* node) const {
    return node && getNodeRect(node).contains(worldPoint);
}

// A key is returned in every case, but it names a timer only if there is a callback and no target.
// A wait on a target is an action of that node and can't be cancelled by the key.
std::string JBHelper::delayInvoked(float seconds, std::function<void()> callback, Node* target) {
    std::string key = randomUUID(/*lowerCase=*/false);
    if (!callback) return key;
    if (target) {
        target->run(after(seconds, std::move(callback)));
    } else {
        // A fresh key for each call lets many delays wait side by side on this one object.
        scheduler().scheduleOnce(this, key, seconds,
                                 [callback = std::move(callback)](float) { callback(); });
    }
    return key;
}

int JBHelper::randomI(int min, int max) {
    // Checked first so that `randomBetween` never gets reversed bounds: 5 and 2 give 5.
    return check(min <= max, kReversedBounds, __func__) ? randomBetween(min, max) : min;
}

float JBHelper::randomF(float min, float max, float precision) {
    if (!check(min <= max, kReversedBounds, __func__)) return min;
    return Toolbox::randomF(min, max, precision);
}

std::string JBHelper::randomUUID(bool lowerCase) {
    std::string key = kKeyPattern;
    for (char& letter : key) {
        if (letter == '-') continue;
        // Letters come from the whole alphabet, not just the hexadecimal ones, so the key can't be
        // parsed as a real UUID.
        letter = static_cast<char>(lowerCase ? randomBetween('a', 'z') : randomBetween('A', 'Z'));
    }
    return key;
}

std::string JBHelper::splitEdges(const std::string& text, const std::string& left,
                                 const std::string& right) const {
    const std::size_t opening = text.find_last_of(left);
    if (opening == std::string::npos) return "";
    const std::size_t closing = text.find(right, opening + 1);
    if (closing == std::string::npos) return "";
    // In "[name]" with "[" and "]", the opening is at 0 and the closing at 5. The span of 5 less
    // the one character of `right` leaves 4, which is "name".
    const std::size_t span = closing - opening;
    return text.substr(opening + 1, span < right.size() ? std::string::npos : span - right.size());
}

Sprite* JBHelper::getScaleSprite(Sprite* sprite, float scale) {
    // The sprite is used from here on, so null has to leave now.
    if (!check(sprite, "", __func__)) return nullptr;
    const Vec2 anchor = sprite->getAnchor();
    const Vec2 position = sprite->getPosition();
    const RenderTexture* picture = captureScaled(*sprite, scale);
    // Puts back what was saved before the capture, so the caller's sprite stays in its place.
    sprite->setPosition(position);
    sprite->setAnchor(anchor);
    return picture ? Sprite::create(picture->getSprite()->getFrame()) : nullptr;
}

RenderTexture* JBHelper::captureScreen(const std::vector<Node*>& nodes, Size size,
                                       bool atScaleOne) {
    // `scaleToCover` is asked only when the caller doesn't want the nodes at their own scale.
    return captureCentred(nodes, size, atScaleOne ? 1 : scaleToCover(size));
}
