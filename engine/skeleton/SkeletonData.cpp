/*
 * Loads the atlas, then reads the skeleton's JSON into indexed bones, slots, skins and clips.
 * Names are resolved to indices while reading, so each part can refer only to what has been read
 * before it. Whatever can't be used throws, and most of what later code relies on, such as valid
 * triangle indices and weights that add up to 1, is established here once. Attachments that slots
 * or clips name without describing are made from atlas regions at the end of each of those steps.
 */
#include "engine/skeleton/SkeletonData.h"

#include <numeric>

#include "engine/animation/TrackReader.h"

namespace engine {
namespace {

constexpr std::array<int, 2> kDefaultGrid{6, 10};
// Keeps a grid within reach of the 16-bit triangle indices: 100 by 100 cells need at most 40,000
// points, even at four points a cell.
constexpr int kMaxGridSide = 100;

void require(bool condition, const std::string& complaint) {
    if (!condition) throw std::invalid_argument(complaint);
}

// Gives the first entry of that name and throws when there is none, so callers can use the result
// as an index without checking it.
template <class Named>
std::size_t indexOf(const std::vector<Named>& list, const std::string& name) {
    const auto entry = std::ranges::find(list, name, &Named::name);
    require(entry != list.end(), "unknown bone or slot " + name);
    return entry - list.begin();
}

std::string nameOrNone(const Json& json) {
    return json.is_null() ? "" : json.get<std::string>();
}

AttachmentKind kindNamed(const std::string& type) {
    if (type == "mesh") return AttachmentKind::Mesh;
    if (type == "skinnedmesh") return AttachmentKind::SkinnedMesh;
    require(type == "region", "unknown attachment type " + type);
    return AttachmentKind::Region;
}

/// Fills a skeleton's data, which already has its atlas. It throws on whatever it can't use.
class SkeletonReader {
public:
    explicit SkeletonReader(SkeletonData& data) : data_(data) {}

    // The order matters. Slots look up bones, skins look up slots, and clips look up both. The
    // default skin is created even if the file has no skins, because other code looks it up
    // without a null check. Missing attachments are provided only after all skins are read, since
    // what the skins describe decides what is missing.
    void read(const Json& json) {
        data_.origin = json.value("origin", Vec2{});
        for (const Json& bone : json.at("bones")) readBone(bone);
        for (const Json& slot : json.at("slots")) readSlot(slot);
        data_.skins[SkeletonData::kDefaultSkin];
        for (const auto& [name, skin] : memberOf(json, "skins").items()) readSkin(name, skin);
        for (std::size_t slot = 0; slot < data_.slots.size(); ++slot) {
            provideAttachment(slot, data_.slots[slot].attachment);
        }
        for (const auto& [name, clip] : memberOf(json, "animations").items()) readClip(name, clip);
    }

private:
    void readBone(const Json& json) {
        SkeletonData::BoneData bone{json.at("name").get<std::string>()};
        // Only bones read so far can be found, so a parent always has a lower index and no cycle
        // can arise. `SkeletonPose::getTransforms` depends on this to work in one pass.
        if (json.contains("parent")) bone.parent = indexOf(data_.bones, json.at("parent"));
        bone.pivot =
            json.value("pivot", bone.parent ? data_.bones[*bone.parent].pivot : data_.origin);
        data_.bones.push_back(std::move(bone));
    }

    // A slot named "arm" with no other members hangs on the bone "arm" and shows the attachment
    // "arm". An attachment of null gives an empty name, which shows nothing.
    void readSlot(const Json& json) {
        const auto name = json.at("name").get<std::string>();
        data_.slots.push_back({
            .name = name,
            .bone = indexOf(data_.bones, json.value("bone", name)),
            .attachment = json.contains("attachment") ? nameOrNone(json.at("attachment")) : name,
            .color = json.value("color", premultiplied(kWhite, 1)),
        });
    }

    void readSkin(const std::string& skinName, const Json& json) {
        Skin& skin = data_.skins[skinName];
        for (const auto& [slotName, attachments] : json.items()) {
            const std::size_t slot = indexOf(data_.slots, slotName);
            for (const auto& [name, attachment] : attachments.items()) {
                skin.attachments[{slot, name}] = readAttachment(name, attachment);
            }
        }
    }

    /// An attachment that the default skin doesn't describe is the region of its name.
    void provideAttachment(std::size_t slot, const std::string& name) {
        Skin& standard = data_.skins[SkeletonData::kDefaultSkin];
        if (name.empty() || standard.find(slot, name)) return;
        const bool inOtherSkin = std::ranges::any_of(
            data_.skins, [&](const auto& skin) { return skin.second.find(slot, name); });
        // A name that only other skins describe may have no region of its own; the default skin
        // then goes without it. A name that no skin describes goes on to `readAttachment`, which
        // throws if the atlas lacks it too.
        if (inOtherSkin && !data_.atlas->findRegion(name)) return;
        standard.attachments[{slot, name}] = readAttachment(name, Json::object());
    }

    Attachment readAttachment(const std::string& name, const Json& json) const {
        const std::string regionName = json.value("region", name);
        Attachment attachment{kindNamed(json.value("type", "region")), name,
                              data_.atlas->findRegion(regionName)};
        require(attachment.region, "the atlas has no region " + regionName);
        const Rect area = data_.atlas->getDrawnArea(*attachment.region);

        if (attachment.kind == AttachmentKind::Region) {
            attachment.cover(area, 1, 1);
        } else if (json.contains("vertices")) {
            readMesh(json, area, attachment);
        } else {
            const auto [columns, rows] = json.value("grid", kDefaultGrid);
            require(std::min(columns, rows) > 0 && std::max(columns, rows) <= kMaxGridSide,
                    "a bad grid in " + name);
            attachment.cover(area, columns, rows);
        }
        // Comes after the texture fractions are set, so the shape moves and its picture moves
        // along with it, and before the weights, so that bending is worked out from the final
        // positions.
        for (auto& point : attachment.points) point.rest += json.value("offset", Vec2{});
        if (attachment.kind == AttachmentKind::SkinnedMesh) readWeights(json, attachment);
        return attachment;
    }

    // Vertices are in the picture's coordinates, before any offset. With an area at (10, 20) of
    // size 100 by 50, the vertex (60, 30) lies at the fractions (0.5, 0.2). An empty area would
    // mean dividing by zero.
    static void readMesh(const Json& json, const Rect& area, Attachment& mesh) {
        require(!area.isEmpty(), "an empty region under " + mesh.name);
        for (const Json& vertex : json.at("vertices")) {
            const auto rest = vertex.get<Vec2>();
            const Vec2 inside = rest - area.origin;
            mesh.points.push_back(
                {rest, {inside.x / area.size.width, inside.y / area.size.height}});
        }
        json.at("triangles").get_to(mesh.triangles);
        const auto isVertex = [&mesh](std::size_t index) { return index < mesh.points.size(); };
        require(mesh.triangles.size() % 3 == 0 && std::ranges::all_of(mesh.triangles, isVertex),
                "bad triangles in " + mesh.name);
    }

    // Fills `mesh.bones` and gives each point one weight per bone in the same order, which
    // `skinnedPosition` relies on. Without weights in the file they are derived from the pivots of
    // the bones.
    void readWeights(const Json& json, Attachment& mesh) const {
        std::vector<Vec2> pivots;
        for (const Json& bone : json.at("bones")) {
            mesh.bones.push_back(indexOf(data_.bones, bone));
            pivots.push_back(data_.bones[mesh.bones.back()].pivot);
        }
        require(!pivots.empty(), "no bones in " + mesh.name);
        if (!json.contains("weights")) return mesh.bendAround(pivots);

        for (std::size_t i = 0; i < mesh.points.size(); ++i) {
            // Weights need not add up to 1 in the file: 1 and 3 become 0.25 and 0.75. A sum of
            // zero can't be scaled that way, and a point without a row of weights makes `at`
            // throw.
            auto& weights = json.at("weights").at(i).get_to(mesh.points[i].weights);
            const float sum = std::accumulate(weights.begin(), weights.end(), 0.0f);
            require(weights.size() == pivots.size() && sum > 0, "bad weights in " + mesh.name);
            for (float& weight : weights) weight /= sum;
        }
    }

    // The clip lasts until its latest key on any track unless the file gives a duration: with last
    // keys at 1.5 and 2 seconds it lasts 2.
    void readClip(const std::string& name, const Json& json) {
        SkeletonClip clip{name};
        float lastKey = 0;
        for (const auto& [bone, keys] : memberOf(json, "bones").items()) {
            const auto& tracks = clip.bones.emplace_back(SkeletonClip::BoneTracks{
                .bone = indexOf(data_.bones, bone),
                .rotate = readTrack<float>(memberOf(keys, "rotate")),
                .move = readTrack<Vec2>(memberOf(keys, "move")),
                .scale = readTrack<Vec2>(memberOf(keys, "scale")),
            });
            lastKey = std::max(lastKey, endTimeOf(tracks.rotate, tracks.move, tracks.scale));
        }
        for (const auto& [slot, keys] : memberOf(json, "slots").items()) {
            const auto& tracks = clip.slots.emplace_back(SkeletonClip::SlotTracks{
                .slot = indexOf(data_.slots, slot),
                .color = readTrack<Rgba>(memberOf(keys, "color")),
                .opacity = readTrack<float>(memberOf(keys, "opacity")),
                .attachment = readTrack<std::string>(memberOf(keys, "attachment"), nameOrNone),
            });
            // Makes keyed attachments ready at load time, so a name that can't be provided fails
            // here and not during play.
            for (const auto& key : tracks.attachment.keys)
                provideAttachment(tracks.slot, key.value);
            lastKey = std::max(lastKey, endTimeOf(tracks.color, tracks.opacity, tracks.attachment));
        }
        clip.duration = json.value("duration", lastKey);
        data_.clips.push_back(std::move(clip));
    }

    SkeletonData& data_;
};

}  // namespace

const Attachment* Skin::find(std::size_t slotIndex, const std::string& name) const {
    const auto attachment = attachments.find({slotIndex, name});
    return attachment == attachments.end() ? nullptr : &attachment->second;
}

// The atlas comes first because the reader looks up regions in it. If either file fails, the
// partly filled data is destroyed here and the caller gets null.
std::unique_ptr<SkeletonData> SkeletonData::load(const std::string& file,
                                                 const std::string& atlasFile) {
    auto data = std::make_unique<SkeletonData>();
    data->atlas = Atlas::load(atlasFile);
    const auto read = [&data](const Json& json) { SkeletonReader(*data).read(json); };
    return data->atlas && readJsonFile(file, read) ? std::move(data) : nullptr;
}

const Skin* SkeletonData::findSkin(const std::string& name) const {
    const auto skin = skins.find(name);
    return skin == skins.end() ? nullptr : &skin->second;
}

// Points into `clips`, and players keep that pointer, so the vector must not grow or be reordered
// once clips are in use.
const SkeletonClip* SkeletonData::findClip(const std::string& name) const {
    const auto clip = std::ranges::find(clips, name, &SkeletonClip::name);
    return clip == clips.end() ? nullptr : &*clip;
}

}  // namespace engine
