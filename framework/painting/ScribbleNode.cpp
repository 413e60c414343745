/*
 * Turns world points into brush dabs on a render texture. Every paint call and stamp ends in dab,
 * which drops points off the canvas, gives the texture its full size when first needed, and hands
 * the rest to scribble_ or to dabWholePatches. Nothing is painted until useTarget has loaded a
 * picture. The target, brush and thresholds live in scribble_ and last from one stroke to the
 * next.
 */
#include "framework/painting/ScribbleNode.h"

#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"

using namespace engine;

namespace {

/// Longer strokes come only from a canvas that has been scaled down to nothing.
constexpr float kLongestStroke = 1e5f;

}  // namespace

bool ScribbleNode::init(Size size) {
    // Fractions are cut off, so 120.8 by 64.5 becomes 120 by 64. The content size takes the same
    // whole numbers, and dab later sizes the texture by it.
    const int width = static_cast<int>(size.width);
    const int height = static_cast<int>(size.height);
    if (!RenderTexture::canBeMade(width, height)) return false;
    // A clear texel stands for the clear canvas until it is painted on.
    canvas_ = RenderTexture::create(1, 1);
    if (!canvas_) return false;
    setContentSize({static_cast<float>(width), static_cast<float>(height)});
    setAnchor(kAnchorCentre);
    canvas_->setPosition(getContentSize().centre());
    addChild(canvas_);
    return true;
}

void ScribbleNode::useTarget(const std::string& path) {
    // A new path gets an empty entry, which the load fills. After a failed load the entry stays
    // null, so the next call tries again.
    Ref<Texture>& target = targets_[path];
    if (!target) target = textures().load(path);
    if (!target) return;
    scribble_.setTarget(target);
    // The exchange stores the new path and yields the old one, so patches are looked up only when
    // the picture changes.
    if (std::exchange(targetPath_, path) != path && wholePatches_) {
        patches_ = PicturePatches::of(path);
    }
}

void ScribbleNode::paintWholePatches() {
    wholePatches_ = true;
    // Needed when the target was set first; a target that comes later gets its patches in
    // useTarget.
    if (!patches_ && !targetPath_.empty()) patches_ = PicturePatches::of(targetPath_);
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
    // Written as a negation so that a NaN length is turned away too. The limit also bounds the
    // number of points below.
    if (!(length < kLongestStroke)) return;
    std::vector<Vec2> points;
    // A length of 10 with a spacing of 4 gives points at 0, 4 and 8. The end is left to the stroke
    // that starts there, and a stroke of no length gives no points.
    for (float along = 0; along < length; along += scribble_.getSpacing()) {
        points.push_back(start + stroke * (along / length));
    }
    dab(std::move(points));
}

void ScribbleNode::stamp(const std::string& path, Vec2 point) {
    // The target, brush, solidity and alpha test set here stay in force after the stamp.
    useTarget(path);
    useBrush(path, BrushType::Replace);
    setBrushSolid(true, 1);
    setBrushAlphaTestValue(0);
    paint(point);
}

void ScribbleNode::dab(std::vector<Vec2> points) {
    const Rect canvas{{}, getContentSize()};
    std::erase_if(points, [&canvas](Vec2 point) { return !canvas.contains(point); });
    // Leaving before the resize keeps a canvas that is never really painted at its single texel.
    if (points.empty() || !scribble_.getTarget()) return;
    if (!hasTexels_) {
        canvas_->resize(static_cast<int>(canvas.size.width), static_cast<int>(canvas.size.height));
        hasTexels_ = true;
    }
    if (wholePatches_) {
        dabWholePatches(points);
    } else {
        scribble_.dab(*canvas_, points);
    }
}

void ScribbleNode::dabWholePatches(const std::vector<Vec2>& points) {
    if (!patches_ || !scribble_.getTarget()) return;
    // Patches are found in the picture's own coordinates: with the corner at (10, 20), the canvas
    // point (50, 60) becomes (40, 40).
    const Vec2 corner = scribble_.getTargetCorner(*canvas_);
    const float radius = scribble_.getBrushSize().width / 2;
    std::vector<int> touched;
    for (const Vec2 point : points) {
        for (const int patch : patches_->touchedBy(point - corner, radius)) {
            if (std::ranges::find(touched, patch) == touched.end()) touched.push_back(patch);
        }
    }
    // A patch that a dab alike has already painted is left alone: each costs the whole patch.
    if (scribble_.getKind() != doneKind_ || !scribble_.isIdempotent()) {
        // A dab that isn't idempotent clears the marks each time, so none of its patches is
        // skipped.
        patchesDone_.assign(patches_->getCount(), false);
        doneKind_ = scribble_.getKind();
    }
    std::erase_if(touched, [this](int patch) { return patchesDone_[patch]; });
    // Each patch is its own brush, laid over it.
    Scribble whole = scribble_;
    // Set on the copy, so that the brush and threshold in scribble_ stay as they were for the next
    // stroke.
    whole.setBrushAlphaTestValue(0);
    for (const int patch : touched) {
        patchesDone_[patch] = scribble_.isIdempotent();
        whole.setBrush(patches_->getMask(patch), 1);
        const Vec2 centre = corner + patches_->getArea(patch).centre();
        whole.dab(*canvas_, {&centre, 1});
    }
}

void ScribbleNode::resetCanvas() {
    canvas_->clear();
    // The marks must go with the paint, or patches that are now blank would be skipped as done.
    patchesDone_.clear();
    doneKind_ = {};
    canvas_->getSprite()->setOpacity(kOpaque);
    canvas_->getSprite()->setColor(kWhite);
}
