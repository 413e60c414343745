#pragma once

#include <optional>

#include "engine/render/Blend.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

/// A node that shows a picture, anchored at its centre. Taking a picture sets the content size to
/// the picture's; the picture is always drawn at its own size from the node's origin.
class Sprite : public Node {
public:
    /// One that shows nothing yet.
    static Sprite* create();
    /// Null when the picture can't be loaded.
    static Sprite* create(const std::string& file);
    /// Null for an empty frame.
    static Sprite* create(const SpriteFrame& frame);
    Sprite() { setAnchor(kAnchorCentre); }

    const SpriteFrame& getFrame() const { return frame_; }
    Texture* getTexture() const { return frame_.texture; }
    void setFrame(SpriteFrame frame);
    /// False, and the old picture stays, when the file can't be loaded.
    bool setPicture(const std::string& file);

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    bool isFlippedY() const { return flippedY_; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    Blend getBlend() const { return blend_; }
    void setBlend(Blend blend) { blend_ = blend; }
    /// The program is not run on the picture's transparent margins.
    void setProgram(ShaderProgram* program) { program_ = program; }
    /// Shows the whole texture as the part of a larger picture, `whole` texels in size, that lies
    /// from `origin` on in it, the rest of which is clear: the sprite takes the larger picture's
    /// size, and each pixel is sampled where it would be in the larger picture, so that it is set
    /// just as drawing that picture would set it, at whatever scale. Every side must be a power of
    /// two and the origin whole texels. It takes a program of its own in place of any other, and
    /// is no stencil for a clipping node, whose program samples the texture as it is.
    void showAsPartOf(Size whole, Vec2 origin);

protected:
    void draw(const DrawContext& context) override;

private:
    /// Where the texture lies in a larger picture that the sprite shows.
    struct Window {
        Size whole;
        Vec2 origin;
    };

    /// The rectangle shown, in the texels of the frame's texture, or of the larger picture.
    Rect getShownRect() const;
    /// From the texels of `getShownRect` to this node's space.
    Transform getTexelTransform() const;

    SpriteFrame frame_;
    std::optional<Window> window_;
    Blend blend_ = kBlendPremultiplied;
    Ref<ShaderProgram> program_;
    bool flippedX_ = false;
    bool flippedY_ = false;
};

}  // namespace engine
