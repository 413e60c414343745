#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture.h"

namespace engine {
class RenderTexture;
}

/// How a dab is combined with what is on the canvas.
enum class BrushType {
    /// Takes the canvas's place.
    Replace = 0,
    /// Premultiplied paint over the canvas.
    Over = 1,
    /// Alpha paint: a soft target builds up, dab by dab, to exactly its picture.
    BuildUp = 2,
    /// The canvas keeps only as much as the dab's alpha.
    Erase = 3,
    Clear = 4,
};

/// The painter of a canvas. A dab has the brush's shape and the colours of the target picture,
/// which lies centred on the canvas, so that painting reveals the target.
class Scribble {
public:
    Scribble();

    void setTarget(engine::Texture* target) { target_ = target; }
    engine::Texture* getTarget() const { return target_; }
    /// Where the target's bottom left lies on a canvas, on which it is centred.
    engine::Vec2 getTargetCorner(const engine::RenderTexture& canvas) const;
    void setBrush(engine::Texture* brush, float scale);
    void setBrushType(BrushType type) { type_ = type; }
    /// With solid on a dab writes the target's colour; with solid off, black with alpha 1 - rate.
    void setTargetSolid(bool solid, float rate);
    /// Brush pixels whose alpha is not above this leave the canvas untouched.
    void setBrushAlphaTestValue(float value) { brushAlphaTest_ = value; }
    /// So do target pixels whose alpha is below this.
    void setTargetAlphaTestValue(float value) { targetAlphaTest_ = value; }

    engine::Size getBrushSize() const { return brushSize_; }

    /// What decides what a dab leaves on the canvas, but for the brush and the place.
    struct Kind {
        const engine::Texture* target;
        BrushType type;
        bool solid;
        float rate;
        bool operator==(const Kind&) const = default;
    };
    Kind getKind() const { return {target_, type_, solid_, rate_}; }
    /// Whether a second dab of this kind on the same place changes nothing.
    bool isIdempotent() const;
    /// Where a dab may change the canvas; elsewhere it need not be rasterised.
    enum class Reach {
        Anywhere,
        /// Where the target shows anything.
        Target,
        TargetAndCanvas,
        /// Where the canvas shows anything.
        Canvas,
    };
    Reach getReach() const;
    /// The distance from one dab of a stroke to the next.
    float getSpacing() const;
    /// One dab at each point, given from the canvas's bottom left, all in one batch.
    void dab(engine::RenderTexture& canvas, std::span<const engine::Vec2> points) const;

private:
    /// Rectangles that don't overlap, in the canvas's points, that hold all that a dab may change
    /// there; none for all of it.
    std::optional<std::vector<engine::Rect>> getReachOn(const engine::RenderTexture& canvas) const;

    engine::Ref<engine::ShaderProgram> program_;
    engine::Ref<engine::Texture> target_;
    engine::Ref<engine::Texture> brush_;
    engine::Size brushSize_;
    BrushType type_ = BrushType::Replace;
    bool solid_ = true;
    float rate_ = 1;
    float brushAlphaTest_ = 0;
    float targetAlphaTest_ = 0;
};
