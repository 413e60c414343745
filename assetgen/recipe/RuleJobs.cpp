/*
 * Turns a variant into a job in two stages. While the job is made, its source is read and expanded
 * into final text, whose digest joins the fingerprint, so a change that alters the text alters the
 * fingerprint. The run function comes later and works from its own copies of that text and of the
 * options, needing neither the variant nor the library. Scale, crop and quality are parsed only in
 * that second stage, so a bad value there throws when the job runs.
 */
#include "assetgen/recipe/RuleJobs.h"

#include "assetgen/build/Digest.h"
#include "assetgen/build/Files.h"
#include "assetgen/build/Tasks.h"
#include "assetgen/picture/Atlas.h"
#include "assetgen/picture/ImageFiles.h"
#include "assetgen/recipe/Values.h"
#include "assetgen/svg/SvgExpander.h"
#include "assetgen/svg/SvgRenderer.h"

namespace assetgen {
namespace {

namespace fs = std::filesystem;

constexpr int kDefaultJpegQuality = 90;

/// A list of ids, or ids separated by spaces.
std::set<std::string> readIds(const Json& options, const char* key) {
    std::set<std::string> ids;
    // Iterating a JSON value that is no container yields the value itself once, so a lone string
    // works too. ["a b", "a"] and "b a" both give a and b: duplicates collapse and the order is
    // lost.
    for (const Json& entry : options.value(key, Json::array())) {
        for (const std::string& id : splitWords(toText(entry))) {
            ids.insert(id);
        }
    }
    return ids;
}

View readView(const Json& options) {
    View view{.scale = toNumber(options.value("scale", Json(1)))};
    if (options.contains("crop")) {
        const Json& crop = options["crop"];
        if (crop.size() != 4) throw std::runtime_error("\"crop\" is [x, y, width, height]");
        view.crop = {toNumber(crop[0]), toNumber(crop[1]), toNumber(crop[2]), toNumber(crop[3])};
    }
    return view;
}

void writePicture(const Image& image, const fs::path& path, const Json& options) {
    // The extension decides first, so "palette" has no effect on a JPEG.
    if (path.extension() == ".jpg" || path.extension() == ".jpeg") {
        writeJpeg(image, path,
                  static_cast<int>(toNumber(options.value("quality", Json(kDefaultJpegQuality)))));
    } else if (options.value("palette", false)) {
        writePalettePng(image, path);
    } else {
        writePng(image, path);
    }
}

/// A job's start: its output, and a fingerprint of its options and of the code that draws.
Job pictureJob(const Variant& variant) {
    // Json keeps its fields in insertion order, so reordered options also change the fingerprint.
    return {.outputs = {toText(variant.options["to"])},
            .fingerprint = sourceDigest("picture") + sourceDigest("svg") + sourceDigest("recipe") +
                           variant.options.dump()};
}

/// Expands the variant's SVG, and makes the job depend on the result.
std::string expandFor(Job& job, const Variant& variant, SvgLibrary& library,
                      const std::set<std::string>& layers) {
    ExpandedSvg svg = expandSvg(library, variant.source, variant.variables,
                                {layers, readIds(variant.options, "hide")});
    // The digest has to be taken before the text is moved out below. Needs are appended as they
    // come, so a file that several atlas layers need may be listed more than once.
    job.fingerprint += digest(svg.text);
    job.needs.insert(job.needs.end(), svg.needs.begin(), svg.needs.end());
    return std::move(svg.text);
}

Job textJob(const Variant& variant) {
    const std::string output = toText(variant.options["to"]);
    // Substituting here and not in run makes an unknown variable throw while the job is being
    // made, and lets the fingerprint cover exactly what will be written.
    const std::string text = blaming(variant.source.filename().string(), [&] {
        return variant.variables.substitute(readFile(variant.source));
    });
    return {.outputs = {output}, .fingerprint = digest(text), .run = [=](const JobFiles& files) {
                writeFile(files.output(output), text);
            }};
}

Job svgJob(const Variant& variant, SvgLibrary& library) {
    Job job = pictureJob(variant);
    // Building this capture calls expandFor, which also adds to the job's fingerprint and needs.
    // The SVG is therefore expanded now and only drawn in run.
    job.run = [svg = expandFor(job, variant, library, readIds(variant.options, "layer")),
               output = job.outputs[0], options = variant.options](const JobFiles& files) {
        writePicture(renderSvg(svg, readView(options), files), files.output(output), options);
    };
    return job;
}

/// The atlas in the format of docs/formats/skeleton.md.
std::string describe(const Atlas& atlas, const fs::path& page, const View& view) {
    const View::Area corner = view.crop.value_or(View::Area{});
    Json regions = Json::object();
    for (const Atlas::Region& region : atlas.regions()) {
        const PixelRect& rect = region.rect;
        // Offsets count in scaled pixels from the corner of the uncropped picture: with a crop at
        // x = 10, a scale of 2 and a region whose source starts at 3, the offset is 10 * 2 + 3 =
        // 23.
        regions[region.name] = {
            {"rect", {rect.x, rect.y, rect.width, rect.height}},
            {"offset",
             {corner.x * view.scale + region.source.x, corner.y * view.scale + region.source.y}}};
    }
    const Json pageRecord = {{"image", page.filename().string()}, {"regions", regions}};
    return Json{{"scale", view.scale}, {"pages", Json::array({pageRecord})}}.dump() + '\n';
}

Job atlasJob(const Variant& variant, SvgLibrary& library) {
    Job job = pictureJob(variant);
    const std::string description = job.outputs[0];
    // "to" names the description, and the page lies beside it: hud.json gives hud.png. The page is
    // thus a PNG whatever the options say.
    const std::string page = fs::path(description).replace_extension(".png").string();
    job.outputs.push_back(page);

    // Each layer is expanded by itself, with its id alone in the set. The map sorts by id, so
    // regions are added in the same order on every run.
    std::map<std::string, std::string> layers;
    for (const std::string& id : readIds(variant.options, "layers")) {
        layers[id] = expandFor(job, variant, library, {id});
    }
    if (layers.empty()) throw std::runtime_error("an atlas needs \"layers\"");

    job.run = [=, options = variant.options](const JobFiles& files) {
        const View view = readView(options);
        Atlas atlas;
        for (const auto& [id, svg] : layers) {
            atlas.add(id, renderSvg(svg, view, files));
        }
        // Packing comes first, as describe reads the regions' rectangles.
        writePicture(atlas.pack(), files.output(page), options);
        writeFile(files.output(description), describe(atlas, page, view));
    };
    return job;
}

}  // namespace

Job makeJob(const Variant& variant, SvgLibrary& library) {
    // Any kind but "text" and "atlas" is drawn as an SVG.
    if (variant.kind == "text") return textJob(variant);
    return variant.kind == "atlas" ? atlasJob(variant, library) : svgJob(variant, library);
}

}  // namespace assetgen
