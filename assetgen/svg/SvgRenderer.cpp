/*
 * Draws SVG text with librsvg and returns the pixels of one area of it. renderSvg first puts the
 * package's pictures into the document as data links, then wraps it in an outer svg whose viewBox
 * is the area to show, and draws that onto a canvas. A crop is drawn with a margin that is cut off
 * at the end.
 */
#include "assetgen/svg/SvgRenderer.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "assetgen/build/Files.h"
#include "assetgen/picture/Canvas.h"
#include "assetgen/picture/ImageFiles.h"
#include "assetgen/svg/SvgIds.h"

namespace assetgen {
namespace {

constexpr std::string_view kPackageScheme = "package:";
/// Pixels drawn around a crop and then cut away, so that blurs don't fade at its edges.
constexpr int kCropMargin = 32;

void setDefault(pugi::xml_node element, const char* name, double value) {
    if (!element.attribute(name)) element.append_attribute(name) = value;
}

void embedPicture(pugi::xml_node element, const std::filesystem::path& file) {
    const bool isPng = file.extension() == ".png";
    // The picture's own size is filled in only if neither side is given; with one given, both are
    // left as they are.
    if (isPng && !element.attribute("width") && !element.attribute("height")) {
        const Image picture = readPng(file);
        setDefault(element, "width", picture.width);
        setDefault(element, "height", picture.height);
    }
    const std::string bytes = readFile(file);
    const std::unique_ptr<gchar, decltype(&g_free)> encoded(
        g_base64_encode(reinterpret_cast<const guchar*>(bytes.data()), bytes.size()), g_free);
    const std::string type = isPng ? "png" : "jpeg";
    element.attribute("href") = ("data:image/" + type + ";base64," + encoded.get()).c_str();
}

/// Gives the root a width and a height if it has only a viewBox, and returns its whole area.
View::Area settleSize(pugi::xml_node root) {
    std::string viewBox = root.attribute("viewBox").value();
    std::ranges::replace(viewBox, ',', ' ');
    View::Area box;
    std::istringstream(viewBox) >> box.x >> box.y >> box.width >> box.height;
    setDefault(root, "width", box.width);
    setDefault(root, "height", box.height);
    // The origin is 0, 0 even if the viewBox starts elsewhere, since the area is in the picture's
    // pixels: a viewBox of 10 10 40 20 without a size gives 0, 0, 40, 20.
    return {0, 0, root.attribute("width").as_double(), root.attribute("height").as_double()};
}

/// Nests the picture in an outer one that looks at the area, so that percentages keep their
/// meaning.
std::string framed(pugi::xml_node picture, const View::Area& area) {
    // A nested svg clips to its own bounds by default, which would cut off what a crop shows
    // beyond them.
    if (!picture.attribute("overflow")) picture.append_attribute("overflow") = "visible";
    std::ostringstream text;
    // The default of 6 digits would round large or finely placed areas.
    text.precision(10);
    text << R"(<svg xmlns="http://www.w3.org/2000/svg" preserveAspectRatio="none" viewBox=")"
         << area.x << ' ' << area.y << ' ' << area.width << ' ' << area.height << "\">";
    picture.print(text, "", pugi::format_raw);
    text << "</svg>";
    return std::move(text).str();
}

void draw(const std::string& svg, const Canvas& canvas) {
    GError* error = nullptr;
    const std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error),
        g_object_unref);
    const RsvgRectangle viewport{0, 0, 1.0 * canvas.width(), 1.0 * canvas.height()};
    if (handle && rsvg_handle_render_document(handle.get(), canvas.context(), &viewport, &error))
        return;
    // Copied out before the error that owns the text is freed.
    const std::string message = error ? error->message : "it can't be drawn";
    g_clear_error(&error);
    throw std::runtime_error(message);
}

}  // namespace

std::optional<std::string> packagePicture(std::string_view href) {
    if (!href.starts_with(kPackageScheme)) return std::nullopt;
    return std::string(href.substr(kPackageScheme.size()));
}

Image renderSvg(const std::string& svg, const View& view, const JobFiles& files) {
    pugi::xml_document document;
    document.load_buffer(svg.data(), svg.size());
    const pugi::xml_node root = document.child("svg");
    forEachElement(root, [&](pugi::xml_node element) {
        if (const auto name = packagePicture(element.attribute("href").value())) {
            embedPicture(element, files.input(*name));
        }
    });

    // value_or evaluates its argument even when there is a crop, and that matters: settleSize
    // gives the root the width and height it needs inside the frame.
    const View::Area area = view.crop.value_or(settleSize(root));
    const int width = static_cast<int>(std::lround(area.width * view.scale));
    const int height = static_cast<int>(std::lround(area.height * view.scale));
    if (width <= 0 || height <= 0) throw std::runtime_error("the picture has no size");

    const int margin = view.crop ? kCropMargin : 0;
    // Turns the margin into picture units: a crop 100 wide at scale 2 gives 200 pixels, so 32
    // pixels are 16 units, and the canvas of 264 pixels shows 132 units.
    const double marginX = margin * area.width / width;
    const double marginY = margin * area.height / height;
    const Canvas canvas(width + 2 * margin, height + 2 * margin);
    draw(framed(root, {area.x - marginX, area.y - marginY, area.width + 2 * marginX,
                       area.height + 2 * marginY}),
         canvas);
    return canvas.image().cropped({margin, margin, width, height});
}

}  // namespace assetgen
