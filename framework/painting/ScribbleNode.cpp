#include "framework/painting/ScribbleNode.h"

#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"

using namespace engine;

namespace {

/// Longer strokes come only from a canvas that has been scaled down to nothing.
constexpr float kLongestStroke = 1e5f;

}  // namespace

bool ScribbleNode::init(Size size) {
    canvas_ = RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!canvas_) return false;
    setContentSize(canvas_->getTexture()->getSize());
    setAnchor(kAnchorCentre);
    canvas_->setPosition(getContentSize().centre());
    addChild(canvas_);
    return true;
}

void ScribbleNode::useTarget(const std::string& path) {
    Ref<Texture>& target = targets_[path];
    if (!target) target = textures().load(path);
    if (target) scribble_.setTarget(target);
}

void ScribbleNode::useBrush(const std::string& path, BrushType type, float scale) {
    logLine("Warning: Dot use this function frequently");
    if (path.empty()) return;
    Texture* brush = textures().load(path);
    if (expect(brush != nullptr, "brush is null")) scribble_.setBrush(brush, scale);
    useBrush(type);
}

void ScribbleNode::setBrushAlphaTestValue(float value) {
    if (expect(value >= 0 && value <= 1, "Apha value must in [0.0,1.0]")) {
        scribble_.setBrushAlphaTestValue(value);
    }
}

void ScribbleNode::paint(Vec2 point) {
    dab({getPaintTransform().apply(point)});
}

void ScribbleNode::paint(Vec2 from, Vec2 to) {
    const Transform toCanvas = getPaintTransform();
    const Vec2 start = toCanvas.apply(from);
    const Vec2 stroke = toCanvas.apply(to) - start;
    const float length = stroke.length();
    if (!(length < kLongestStroke)) return;
    std::vector<Vec2> points;
    for (float along = 0; along < length; along += scribble_.getSpacing()) {
        points.push_back(start + stroke * (along / length));
    }
    dab(std::move(points));
}

void ScribbleNode::stamp(const std::string& path, Vec2 point) {
    useTarget(path);
    useBrush(path, BrushType::Replace);
    setBrushSolid(true, 1);
    setBrushAlphaTestValue(0);
    paint(point);
}

void ScribbleNode::dab(std::vector<Vec2> points) {
    const Rect canvas{{}, getContentSize()};
    std::erase_if(points, [&canvas](Vec2 point) { return !canvas.contains(point); });
    scribble_.dab(*canvas_, points);
}

void ScribbleNode::resetCanvas() {
    canvas_->clear();
    canvas_->getSprite()->setOpacity(kOpaque);
    canvas_->getSprite()->setColor(kWhite);
}
