#pragma once

#include <cairo.h>

#include <memory>

#include "assetgen/picture/Image.h"

namespace assetgen {

/// Owns a Cairo surface and the context that draws on it.
class Canvas {
public:
    /// A transparent canvas.
    Canvas(int width, int height);
    /// A canvas that starts as a copy of the picture.
    explicit Canvas(const Image& image);

    cairo_t* context() const { return context_.get(); }
    cairo_surface_t* surface() const { return surface_.get(); }
    int width() const { return cairo_image_surface_get_width(surface()); }
    int height() const { return cairo_image_surface_get_height(surface()); }

    /// What has been drawn so far.
    Image image() const;

private:
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface_;
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> context_;
};

}  // namespace assetgen
