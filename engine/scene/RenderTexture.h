#pragma once

#include <memory>

#include "engine/scene/Sprite.h"

namespace engine {

class Framebuffer;
class Image;

/// A picture that nodes are drawn into, at once; transparent at first. As a node it shows that
/// picture centred on its position. Its texture is stored bottom row first, so a sprite made from
/// the texture must be flipped vertically.
class RenderTexture : public Node {
public:
    /// Null when a side is less than one or too large. Clipping nodes need the stencil.
    static RenderTexture* create(int width, int height, bool withStencil = false);
    /// Like `create`, but held by the caller alone, not to the end of the step: a picture that
    /// is only drawn from gives its memory back as soon as the caller lets go of it.
    static Ref<RenderTexture> createOwned(int width, int height, bool withStencil = false);
    /// Whether a picture of that size can be made.
    static bool canBeMade(int width, int height);
    /// What `createCroppedSprite` makes of a picture of that size after the drawing, which is given
    /// a picture and the map from that size's space into it. A probe at half the scale first
    /// tells roughly where the drawing reaches; the drawing then goes into the middle half of each
    /// side that it stays inside, with the crop's border, or else into the whole side: the whole
    /// size is seldom made. Null when the size can't be made.
    using PartDrawing = std::function<void(RenderTexture& picture, const Transform& toPicture)>;
    static Sprite* drawCropped(Size size, bool shrinksSmoothly, const PartDrawing& drawing);
    ~RenderTexture() override;

    /// Draws a node as if this picture, with its origin at the bottom left, were its parent, moved
    /// by the offset. A bone's display lands where it stands in its armature's space.
    void drawNode(Node& node, Vec2 offset = {});
    /// The same, with the picture's space mapped by `placed`.
    void drawNode(Node& node, const Transform& placed);
    /// For drawing with the renderer itself.
    void paint(const std::function<void(Renderer&)>& drawing);
    void clear(Rgba color = {});
    /// Gives the picture another size, clear and without a stencil, and lets the old texels go.
    /// Its sprite stays, with the new texture, centred as before. Nothing when that size can't be
    /// made.
    void resize(int width, int height);

    Texture* getTexture() const;
    /// The child that shows the picture.
    Sprite* getSprite() const { return sprite_; }
    /// A new sprite of the picture, the right way up.
    Sprite* createSprite() const;
    /// Like `createSprite`, at the whole's size and drawn the same to the pixel, but with a picture
    /// of its own that keeps only the part that has been drawn on, with a clear border, so that it
    /// takes less memory (`Sprite::showAsPartOf`). With `shrinksSmoothly` it gets mipmaps, and is
    /// the same to the pixel shrunk to no less than an eighth, as far as the border reaches on
    /// their levels. Where a side of the whole is not a power of two it is kept whole.
    Sprite* createCroppedSprite(bool shrinksSmoothly) const;
    /// Reads the picture back and from then on knows what it shows, not only where it has been
    /// drawn on: for a picture that is drawn once, in which something drawn was taken away again.
    void findCoverage();
    Ref<Image> readImage() const;
    /// The same into a picture of the texture's size, whose memory may already be the program's.
    void readImage(Image& into) const;
    /// Writes a PNG with alpha under that name into the writable folder.
    bool saveToFile(const std::string& name) const;

private:
    RenderTexture(int width, int height, bool withStencil, bool forMipmaps = false);
    /// A picture to crop into; it gets mipmaps when it is to shrink smoothly.
    static Ref<RenderTexture> createPart(int width, int height, bool shrinksSmoothly);
    /// The part of a whole of that size to keep, in the whole's texels, when this picture lies in
    /// it from `origin` on.
    Rect partToKeep(Vec2 origin, Size whole) const;
    /// A sprite of that part, in the whole's texels, of this picture, which lies in the whole from
    /// `origin` on.
    Sprite* cropTo(const Rect& kept, Vec2 origin, Size whole, bool shrinksSmoothly) const;
    /// A sprite of all of this picture, with mipmaps when it is to shrink smoothly.
    Sprite* keep(bool shrinksSmoothly) const;

    std::unique_ptr<Framebuffer> framebuffer_;
    Ref<Sprite> sprite_;
};

}  // namespace engine
