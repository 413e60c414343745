#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/scene/RenderTexture.h"
#include "framework/painting/PicturePatches.h"
#include "framework/painting/Scribble.h"

/// A paint canvas, anchored at its centre and transparent at first. Painting reveals a target
/// picture under a brush, or wipes it away again. The canvas takes its texels at the first dab: a
/// station makes canvases for every part that a tool may paint, and most hold nothing for long.
class ScribbleNode : public engine::Node {
public:
    /// False when no canvas of that size can be made.
    virtual bool init(engine::Size size);

    /// Each picture is loaded once and kept. One that can't be loaded leaves the old target.
    void useTarget(const std::string& path);
    /// Loads a picture, so not for every move. An empty path changes nothing.
    void useBrush(const std::string& path, BrushType type, float scale = 1);
    /// The brush picture stays.
    void useBrush(BrushType type) { scribble_.setBrushType(type); }
    /// See `Scribble::setTargetSolid`.
    void setBrushSolid(bool solid, float rate) { scribble_.setTargetSolid(solid, rate); }
    /// From 0 to 1; see `Scribble::setBrushAlphaTestValue`.
    void setBrushAlphaTestValue(float value);
    Scribble& getScribble() { return scribble_; }
    /// From now on a dab reaches the whole of each patch of the target that the brush touches, and
    /// nothing else, so that what is painted or wiped keeps the picture's own edges, such as those
    /// of each lock of a picture of highlights, and never the brush's.
    void paintWholePatches();

    /// One dab at a world point. A dab whose point is off the canvas is skipped.
    virtual void paint(engine::Vec2 point);
    /// Dabs from one world point up to, but not at, another.
    virtual void paint(engine::Vec2 from, engine::Vec2 to);

    /// Makes a picture the target and the brush, and dabs once at a world point.
    void stamp(const std::string& path, engine::Vec2 point);

    /// Wipes the canvas, and makes its sprite opaque and untinted again.
    void resetCanvas();
    /// Its sprite shows the painting, and is what fades and tints run on.
    engine::RenderTexture* getCanvas() const { return canvas_; }
    /// Whether the canvas has taken its texels.
    bool hasTexels() const { return hasTexels_; }

protected:
    /// From the world to this node's space.
    virtual engine::Transform getPaintTransform() const { return getWorldTransform().inverse(); }

private:
    void dab(std::vector<engine::Vec2> points);
    void dabWholePatches(const std::vector<engine::Vec2>& points);

    engine::Ref<engine::RenderTexture> canvas_;
    bool hasTexels_ = false;
    Scribble scribble_;
    std::map<std::string, engine::Ref<engine::Texture>> targets_;
    std::string targetPath_;
    bool wholePatches_ = false;
    /// The target's, while `wholePatches_`.
    std::shared_ptr<const PicturePatches> patches_;
    /// The patches that are painted as a dab of `doneKind_` would paint them.
    std::vector<bool> patchesDone_;
    Scribble::Kind doneKind_{};
};
