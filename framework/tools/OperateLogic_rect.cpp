/*
 * Records the world rectangles of the matching parts in `dataRefresh` and later looks points up in
 * that record. A part that moves afterwards is still found at its old place until the data is set
 * again.
 */
#include "framework/tools/OperateLogic_rect.h"

#include "engine/armature/Armature.h"

using namespace engine;

void OperateLogic_rect::dataRefresh() {
    OperateLogic::dataRefresh();
    // `addPart` never overwrites an entry, so old rectangles would otherwise stay.
    partRects_.clear();
    for (const Bone* bone : findParts(getData().boneName)) addPart(*bone);
}

std::string OperateLogic_rect::isInRect(Vec2 point) const {
    for (const auto& [name, rect] : partRects_) {
        if (rect.contains(point)) return name;
    }
    return kNoRect;
}

std::vector<Bone*> OperateLogic_rect::findParts(const std::string& fragment) const {
    const Armature* model = getArmature();
    if (!model) return {};
    std::vector<Bone*> parts;
    for (Bone* bone : model->getBones()) {
        // An empty fragment is found in any name and so takes every bone with a display.
        if (bone->getDisplay() && bone->getName().find(fragment) != std::string::npos) {
            parts.push_back(bone);
        }
    }
    return parts;
}

void OperateLogic_rect::addPart(const Bone& bone) {
    if (const Node* display = bone.getDisplay())
        partRects_.try_emplace(bone.getName(), display->getWorldBox());
}

void OperateLogic_rect::reportPartAt(const std::string& event, Vec2 point) const {
    const std::string part = isInRect(point);
    if (part != kNoRect) report(event, part);
}

void OperateLogic_rect::hidePartAt(Vec2 point) {
    const Armature* model = getArmature();
    // Over no part this looks for a bone named `kNoRect`, so no bone may have that name.
    Bone* part = model ? model->getBone(isInRect(point)) : nullptr;
    if (!part) return;
    part->setOpacity(0);
    report(kLogicDone, part->getName());
}
