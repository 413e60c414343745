/*
 * Turns the player's current pose into one transform per bone and sends the points of each slot's
 * attachment through them to the renderer. A slot shows the attachment that the pose names, or
 * else its own; names are sought in the current skin first and then in the default one. Slots,
 * skin and player hold pointers or references into `data_` or back to the node, so the data has to
 * stay in place for as long as the node lives.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

Vec2 skinnedPosition(const Attachment& mesh, const Attachment::Point& point,
                     const std::vector<Transform>& bones) {
    Vec2 position;
    for (std::size_t i = 0; i < mesh.bones.size(); ++i) {
        position += bones[mesh.bones[i]].apply(point.rest) * point.weights[i];
    }
    return position;
}

Rgb multiplied(Rgb first, Rgb second) {
    const auto channel = [](float a, float b) { return toByte(a * b / kOpaque); };
    return {channel(first.r, second.r), channel(first.g, second.g), channel(first.b, second.b)};
}

}  // namespace

const std::string& Slot::getName() const {
    return skeleton_.data_->slots[index_].name;
}

// A keyed name is looked up at every call, so it follows a change of skin without being set again.
const Attachment* Slot::getAttachment() const {
    const std::string* keyed = skeleton_.player_.getPose().slots[index_].attachment;
    return keyed ? skeleton_.findAttachment(index_, *keyed) : attachment_;
}

Slot::Corners Slot::getCorners() const {
    const Attachment* attachment = getAttachment();
    const Rect box = attachment ? attachment->getBounds() : Rect{};
    // The box moves with the slot's own bone, even when the attachment is a skinned mesh whose
    // points follow other bones.
    const Transform placement =
        skeleton_.getBoneTransforms(skeleton_.getTransform())[skeleton_.data_->slots[index_].bone];
    const auto corner = [&](Vec2 at) { return placement.apply(box.origin + box.size.at(at)); };
    return {corner({0, 0}), corner({0, 1}), corner({1, 0}), corner({1, 1})};
}

SkeletonAnimation* SkeletonAnimation::create(const std::string& file, const std::string& atlasFile,
                                             float scale) {
    auto data = SkeletonData::load(file, atlasFile);
    return data ? pooled(new SkeletonAnimation(std::move(data), scale)) : nullptr;
}

// The picture has y down and the node has y up, hence the negative vertical scale. With scale 2
// and origin (100, 200), the picture's point (110, 180) becomes (10, -20) and then (20, 40).
// `data_` is declared first because the other initialisers read it.
SkeletonAnimation::SkeletonAnimation(std::unique_ptr<SkeletonData> data, float scale)
    : data_(std::move(data)),
      fromPicture_(Transform::posed({}, 0, {scale, -scale}) * Transform::moved(-data_->origin)),
      player_(*data_) {
    for (std::size_t i = 0; i < data_->slots.size(); ++i) slots_.emplace_back(*this, i);
    setSkin(SkeletonData::kDefaultSkin);
}

bool SkeletonAnimation::setAnimation(int track, const std::string& name, bool loops) {
    const SkeletonClip* clip = findClip(name);
    if (clip) player_.set(track, *clip, loops);
    return clip != nullptr;
}

bool SkeletonAnimation::addAnimation(int track, const std::string& name, bool loops, float delay) {
    const SkeletonClip* clip = findClip(name);
    if (clip) player_.queue(track, *clip, loops, delay);
    return clip != nullptr;
}

std::string SkeletonAnimation::getAnimation(int track) const {
    const SkeletonClip* clip = player_.getClip(track);
    return clip ? clip->name : "";
}

const SkeletonClip* SkeletonAnimation::findClip(const std::string& name) const {
    const SkeletonClip* clip = data_->findClip(name);
    if (!clip) logLine("The skeleton has no animation \"%s\"", name.c_str());
    return clip;
}

// An unknown name keeps the current skin. A known one also replaces attachments that were given to
// slots by `setAttachment`.
bool SkeletonAnimation::setSkin(const std::string& name) {
    const Skin* skin = data_->findSkin(name);
    if (!skin) return false;
    skin_ = skin;
    for (Slot& slot : slots_) {
        slot.setAttachment(
            findAttachment(slot.getIndex(), data_->slots[slot.getIndex()].attachment));
    }
    return true;
}

Slot* SkeletonAnimation::findSlot(const std::string& name) {
    const auto slot = std::ranges::find(slots_, name, &Slot::getName);
    return slot == slots_.end() ? nullptr : &*slot;
}

const Attachment* SkeletonAnimation::findAttachment(std::size_t slot,
                                                    const std::string& name) const {
    const Attachment* attachment = skin_->find(slot, name);
    // Reading a skeleton always creates the default skin, so `findSkin` finds it here; the result
    // is null only when neither skin has the attachment.
    return attachment ? attachment : data_->findSkin(SkeletonData::kDefaultSkin)->find(slot, name);
}

std::vector<Transform> SkeletonAnimation::getBoneTransforms(const Transform& outer) const {
    std::vector<Transform> bones = player_.getPose().getTransforms(*data_);
    // The rightmost applies first: pose within the picture, then picture to node, then `outer`.
    for (Transform& bone : bones) bone = outer * fromPicture_ * bone;
    return bones;
}

void SkeletonAnimation::draw(const DrawContext& context) {
    const std::vector<Transform> bones = getBoneTransforms(context.transform);
    for (const Slot& slot : slots_) drawSlot(slot, bones, context);
}

void SkeletonAnimation::drawSlot(const Slot& slot, const std::vector<Transform>& bones,
                                 const DrawContext& context) const {
    const Attachment* attachment = slot.getAttachment();
    const auto& look = player_.getPose().slots[slot.getIndex()];
    const Rgba color = premultiplied(multiplied(look.color.rgb(), getColor()),
                                     context.opacity * look.opacity * look.color.a / kOpaque);
    if (!attachment || color.a == 0) return;

    const Transform& ownBone = bones[data_->slots[slot.getIndex()].bone];
    std::vector<Vertex> vertices;
    vertices.reserve(attachment->points.size());
    for (const Attachment::Point& point : attachment->points) {
        // Without bones of its own, an attachment moves rigidly with its slot's bone.
        const Vec2 position = attachment->bones.empty()
                                  ? ownBone.apply(point.rest)
                                  : skinnedPosition(*attachment, point, bones);
        const auto [across, down] = point.inRegion;
        // Flipping mirrors within the region, so 0.25 from the top reads 0.75, and the shape stays
        // as it is.
        const Vec2 texCoord =
            attachment->region->texCoordAt({across, slot.isFlippedY() ? 1 - down : down});
        vertices.push_back({position, texCoord, color});
    }
    context.renderer.drawTriangles({attachment->region->page->texture}, vertices,
                                   attachment->triangles);
}

}  // namespace engine
