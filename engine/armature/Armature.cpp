/*
 * Builds bones from shared data and moves them along the tracks of one movement at a time. `init`
 * makes the bones and measures them, `play` picks a movement and poses its first moment, and
 * `update` advances the time, poses again and reports events. `movement_` points into `data_`,
 * which the armature holds on to, so it stays valid when the manager drops the file.
 */
#include "engine/armature/Armature.h"

#include <optional>

#include "engine/armature/ArmatureDataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// Move and rotate keys add to the rest pose and scale keys multiply it: a rest scale of 0.5 with a
// key of 1.2 gives 0.6. Opacity and colour keys replace what was there. A track without keys
// leaves its property alone.
void poseBone(Bone& bone, const MovementData::BoneTracks& tracks, float time) {
    const BoneData& rest = bone.getData();
    if (!tracks.move.empty()) bone.setPosition(rest.position + tracks.move.sample(time));
    if (!tracks.rotate.empty()) bone.setRotation(rest.rotation + tracks.rotate.sample(time));
    if (!tracks.scale.empty()) {
        const Vec2 factor = tracks.scale.sample(time);
        bone.setScale(rest.scale.x * factor.x, rest.scale.y * factor.y);
    }
    // Comes before opacity and colour, which go to whichever display is current at that moment.
    if (const int* index = tracks.display.current(time)) bone.changeDisplay(*index);
    if (!tracks.opacity.empty()) bone.setOpacity(toByte(tracks.opacity.sample(time)));
    if (!tracks.color.empty()) bone.setColor(tracks.color.sample(time).rgb());
}

void preparePicturesOf(const ArmatureData& data) {
    std::vector<std::string> pictures;
    for (const BoneData& bone : data.bones) {
        for (const DisplayData& display : bone.displays) pictures.push_back(display.picture);
    }
    textures().prepare(pictures);
}

}  // namespace

void Armature::preparePictures(const std::string& file) {
    if (const auto data = ArmatureData::loadQuietly(file)) preparePicturesOf(*data);
}

Armature* Armature::create(const std::string& name) {
    return createPooled<Armature>(name);
}

Armature* Armature::load(const std::string& file, const std::string& name) {
    return armatureData().addFile(file) ? create(name) : nullptr;
}

bool Armature::init(const std::string& name) {
    data_ = armatureData().find(name);
    if (!data_) {
        logLine("No armature named \"%s\" is loaded", name.c_str());
        return false;
    }
    setName(name);
    preparePicturesOf(*data_);
    // The data lists parents before their children, so `getBone` finds a parent already made.
    // Bones are all children of the armature itself; `Bone::getTransform` applies the parent.
    for (const BoneData& bone : data_->bones) {
        bones_.push_back(make<Bone>(bone, bone.parent.empty() ? nullptr : getBone(bone.parent)));
        addChild(bones_.back());
    }
    fitToDisplays();
    return true;
}

void Armature::fitToDisplays() {
    std::optional<Rect> bounds;
    for (const Bone* bone : bones_) {
        if (!bone->getDisplay()) continue;
        const Rect box = bone->getTransform().apply(bone->getDisplay()->getBoundingBox());
        bounds = bounds.value_or(box).including(box.origin).including({box.maxX(), box.maxY()});
    }
    if (!bounds || bounds->isEmpty()) return;
    setContentSize(bounds->size);
    // A box from -50 to 150 is 200 wide and gives an anchor of 0.25: the origin lies a quarter of
    // the way in.
    setAnchor({-bounds->minX() / bounds->size.width, -bounds->minY() / bounds->size.height});
}

Bone* Armature::getBone(std::string_view name) const {
    const auto bone =
        std::ranges::find_if(bones_, [name](const Bone* b) { return b->getName() == name; });
    return bone == bones_.end() ? nullptr : bone->get();
}

void Armature::setBlend(Blend blend) {
    for (Bone* bone : bones_) bone->setBlend(blend);
}

bool Armature::play(const std::string& movement) {
    const MovementData* found = data_->findMovement(movement);
    if (!found) {
        logLine("The armature \"%s\" has no movement \"%s\"", data_->name.c_str(),
                movement.c_str());
        return false;
    }
    movement_ = found;
    time_ = 0;
    startReported_ = false;
    pose();
    scheduleUpdate();
    return true;
}

bool Armature::playIndex(std::size_t index) {
    return index < data_->movements.size() && play(data_->movements[index].name);
}

void Armature::stop() {
    movement_ = nullptr;
    unscheduleUpdate();
}

void Armature::update(float seconds) {
    if (!movement_) return;
    // The callback may let go of the armature, which must outlive this call.
    const Ref<Armature> held = this;
    const MovementData& movement = *movement_;
    if (!std::exchange(startReported_, true)) {
        report(MovementEvent::Start, movement);
        // The callback may have called `stop`, which clears `movement_`, or `play`, which resets
        // `startReported_` even for the same movement. This step's time is then not spent on the
        // new one.
        const bool replaced = !movement_ || !startReported_;
        if (replaced) return;
    }

    time_ += seconds;
    const bool reachedEnd = hasElapsed(time_, movement.duration);
    if (reachedEnd) {
        // A loop carries the excess over: 1.05 s in a movement of 1 s goes on from 0.05. The limit
        // of one step keeps the time from growing when the duration is 0.
        time_ = movement.loops ? std::clamp(time_ - movement.duration, 0.0f, seconds)
                               : movement.duration;
    }
    pose();
    if (!reachedEnd) return;
    // Stops after `pose`, which needs `movement_`, and before the report, so that a `play` from
    // the callback isn't undone.
    if (!movement.loops) stop();
    report(movement.loops ? MovementEvent::LoopComplete : MovementEvent::Complete, movement);
}

void Armature::pose() {
    for (const auto& tracks : movement_->bones) {
        if (Bone* bone = getBone(tracks.bone)) poseBone(*bone, tracks, time_);
    }
}

void Armature::report(MovementEvent event, const MovementData& movement) {
    // A copy, since the callback may replace itself.
    if (const MovementCallback callback = callback_) callback(this, event, movement.name);
}

Transform Armature::getTransform() const {
    return Transform::posed(getPosition(), getRotation(), {getScaleX(), getScaleY()});
}

}  // namespace engine
