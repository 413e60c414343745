/*
 * Parses an armature file into plain data that armatures share and don't change. Bones are read
 * first, then the movements, whose tracks must name known bones. Entries that don't fit throw
 * inside the callback given to the file reader, and the caller gets null rather than half an
 * armature. The loud and the quiet way in differ only in that reader.
 */
#include "engine/armature/ArmatureData.h"

#include "engine/animation/TrackReader.h"

namespace engine {
namespace {

DisplayData readDisplay(const Json& json) {
    // A plain string is a picture with no offset from the bone.
    if (json.is_string()) return {json.get<std::string>()};
    return {json.at("picture").get<std::string>(), json.value("offset", Vec2{})};
}

BoneData readBone(const Json& json) {
    // Only the name is required. Without "display" the first display shows; -1 shows none.
    BoneData bone{
        .name = json.at("name").get<std::string>(),
        .parent = json.value("parent", ""),
        .z = json.value("z", 0),
        .position = json.value("position", Vec2{}),
        .rotation = json.value("rotation", 0.0f),
        .scale = json.value("scale", Vec2{1, 1}),
        .opacity = toByte(json.value("opacity", float{kOpaque})),
        .displayIndex = json.value("display", 0),
    };
    for (const Json& display : memberOf(json, "displays")) {
        bone.displays.push_back(readDisplay(display));
    }
    return bone;
}

void requireBone(const ArmatureData& data, const std::string& name) {
    if (!data.findBone(name)) throw std::invalid_argument("unknown bone " + name);
}

MovementData readMovement(const std::string& name, const Json& json, const ArmatureData& data) {
    MovementData movement{.name = name, .loops = json.value("loop", false)};
    float lastKey = 0;
    for (const auto& [bone, keys] : memberOf(json, "bones").items()) {
        requireBone(data, bone);
        const auto& tracks = movement.bones.emplace_back(MovementData::BoneTracks{
            .bone = bone,
            .move = readTrack<Vec2>(memberOf(keys, "move")),
            .rotate = readTrack<float>(memberOf(keys, "rotate")),
            .scale = readTrack<Vec2>(memberOf(keys, "scale")),
            .opacity = readTrack<float>(memberOf(keys, "opacity")),
            .color = readTrack<Rgba>(memberOf(keys, "color")),
            .display = readTrack<int>(memberOf(keys, "display")),
        });
        // Covers the tracks of all the bones: with last keys at 0.8 and 1.2 s, the result is 1.2.
        // An empty track counts as 0.
        lastKey = std::max(lastKey, endTimeOf(tracks.move, tracks.rotate, tracks.scale,
                                              tracks.opacity, tracks.color, tracks.display));
    }
    // A duration in the file wins: a longer one holds the last keys, a shorter one ends before
    // them.
    movement.duration = json.value("duration", lastKey);
    return movement;
}

/// `readJsonFile`, or its quiet twin.
using FileReader = bool(const std::string&, const std::function<void(const Json&)>&);

std::shared_ptr<const ArmatureData> readArmature(const std::string& file, FileReader& readFile) {
    auto data = std::make_shared<ArmatureData>();
    const bool sound = readFile(file, [&data](const Json& json) {
        data->name = json.at("name").get<std::string>();
        for (const Json& entry : json.at("bones")) {
            BoneData bone = readBone(entry);
            // Checked before the bone is added, so a parent must stand earlier in the list and no
            // bone can be its own ancestor. `Armature::init` and the recursion in
            // `Bone::getTransform` rely on this.
            if (!bone.parent.empty()) requireBone(*data, bone.parent);
            data->bones.push_back(std::move(bone));
        }
        for (const auto& [name, movement] : memberOf(json, "movements").items()) {
            data->movements.push_back(readMovement(name, movement, *data));
        }
    });
    return sound ? data : nullptr;
}

}  // namespace

std::shared_ptr<const ArmatureData> ArmatureData::load(const std::string& file) {
    return readArmature(file, readJsonFile);
}

std::shared_ptr<const ArmatureData> ArmatureData::loadQuietly(const std::string& file) {
    return readArmature(file, readJsonFileQuietly);
}

// The first match wins when names repeat. The pointer leads into `bones`, so it lasts only as long
// as the data.
const BoneData* ArmatureData::findBone(std::string_view boneName) const {
    const auto bone = std::ranges::find(bones, boneName, &BoneData::name);
    return bone == bones.end() ? nullptr : &*bone;
}

const MovementData* ArmatureData::findMovement(std::string_view movementName) const {
    const auto movement = std::ranges::find(movements, movementName, &MovementData::name);
    return movement == movements.end() ? nullptr : &*movement;
}

}  // namespace engine
