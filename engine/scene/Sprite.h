#pragma once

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

protected:
    void draw(const DrawContext& context) override;

private:
    /// From the texture's texels to this node's space.
    Transform getTexelTransform() const;

    SpriteFrame frame_;
    Blend blend_ = kBlendPremultiplied;
    Ref<ShaderProgram> program_;
    bool flippedX_ = false;
    bool flippedY_ = false;
};

}  // namespace engine
