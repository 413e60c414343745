/*
 * Shows one of a bone's displays and works out its pose. `displayIndex_` may point at an empty or
 * missing place; the bone then shows nothing until `addDisplay` fills it. Opacity and colour reach
 * only the display shown at the time, while the blend is remembered and reaches all the sprites.
 */
#include "engine/armature/Bone.h"

#include "engine/actions/Actions.h"

namespace engine {

Bone::Bone(const BoneData& data, Bone* parentBone) : data_(data), parentBone_(parentBone) {
    setName(data.name);
    setZ(data.z);
    setPosition(data.position);
    setRotation(data.rotation);
    setScale(data.scale.x, data.scale.y);
    for (const DisplayData& display : data.displays) {
        Sprite* sprite = Sprite::create(display.picture);
        if (sprite) {
            sprite->setPosition(display.offset);
            sprite->setOpacity(data.opacity);
        }
        // A picture without a sprite still takes its place, so that the indices match the file.
        displays_.push_back({sprite, display.picture});
    }
    changeDisplay(data.displayIndex);
}

Vec2 Bone::getAuthoredOffset() const {
    return data_.displays.empty() ? Vec2{} : data_.displays.front().offset;
}

Node* Bone::getDisplayAt(int index) const {
    return hasIndex(index) ? displays_[index].node.get() : nullptr;
}

std::string Bone::getDisplayName(int index) const {
    return hasIndex(index) ? displays_[index].name : "";
}

void Bone::setDisplayName(int index, std::string name) {
    if (hasIndex(index)) displays_[index].name = std::move(name);
}

void Bone::addDisplay(Node* display, int index) {
    if (!display || index < 0) return;
    // With two displays, index 4 makes five places, of which 2 and 3 stay empty.
    if (!hasIndex(index)) displays_.resize(index + 1);
    displays_[index] = {display};
    // Gives a newcomer the bone's blend; under the default one it keeps its own.
    if (blend_ != kBlendPremultiplied) setBlend(blend_);
    if (index == displayIndex_) mount(display);
}

void Bone::changeDisplay(int index) {
    displayIndex_ = std::max(index, kNoDisplay);
    mount(getDisplayAt(index));
}

bool Bone::showPicture(const SpriteFrame& frame) {
    changeDisplay(0);
    if (!frame) return false;
    if (!getDisplay()) {
        Sprite* added = Sprite::create();
        added->setPosition(getAuthoredOffset());
        // Mounts the new sprite at once, since the index is already 0.
        addDisplay(added, 0);
    }
    Sprite* sprite = getDisplayAs<Sprite>();
    if (sprite) sprite->setFrame(frame);
    return sprite != nullptr;
}

void Bone::setOpacity(std::uint8_t opacity) {
    if (Node* display = getDisplay()) display->setOpacity(opacity);
}

void Bone::setColor(Rgb color) {
    if (Node* display = getDisplay()) display->setColor(color);
}

void Bone::setBlend(Blend blend) {
    blend_ = blend;
    for (const Display& display : displays_) {
        if (auto* sprite = dynamic_cast<Sprite*>(display.node.get())) sprite->setBlend(blend);
    }
}

Transform Bone::getTransform() const {
    // Goes up to a bone without a parent; the armature's own transform isn't part of the result.
    return parentBone_ ? parentBone_->getTransform() * Node::getTransform() : Node::getTransform();
}

void animateDisplay(Node& display, ActionPtr action) {
    // Comes first, or it would stop the new action too. The exit is chained behind the action, so
    // it waits until that has run out.
    display.stopAllActions();
    display.enter();
    display.run(sequence(std::move(action), call([&display] { display.exit(); })));
}

}  // namespace engine
