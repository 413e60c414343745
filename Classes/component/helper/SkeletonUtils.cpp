/*
 * Swaps what a skeleton's slot shows, either by pointing its attachment's region at another
 * texture or by taking an attachment from another skin, and tests whether a point lies in a slot.
 * Textures put in this way are held in a shared list until `clearDisplayTexs` empties it.
 */
#include "Classes/component/helper/SkeletonUtils.h"

#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"

using namespace engine;

namespace {

std::vector<Ref<Texture>>& displayTextures() {
    // Allocated and never destroyed, so the textures are not released during static destruction,
    // when the program is already shutting down.
    static auto& list = *new std::vector<Ref<Texture>>;
    return list;
}

Slot* findSlot(SkeletonAnimation* skeleton, const std::string& name) {
    return skeleton ? skeleton->findSlot(name) : nullptr;
}

}  // namespace

void SkeletonUtils::changeDisplay(Skeleton* skeleton, const std::string& slotName,
                                  const std::string& path) {
    changeDisplay(skeleton, slotName, textures().load(path));
}

void SkeletonUtils::changeDisplay(Skeleton* skeleton, const std::string& slotName,
                                  Texture* texture) {
    if (!texture) return;
    // Each texture is held once, however often it is shown. It is added before the slot is looked
    // up, so it stays held even if no slot is found.
    if (!std::ranges::count(displayTextures(), texture, &Ref<Texture>::get)) {
        displayTextures().emplace_back(texture);
    }
    const Slot* slot = findSlot(skeleton, slotName);
    if (!slot) return;
    const Attachment* attachment = slot->getAttachment();
    if (!attachment) return logLine("==== attachment is nullptr ====");
    // Every kind of attachment takes its texture coordinates from its region as it is drawn.
    const Atlas& atlas = skeleton->getAtlas();
    // The region is changed in place, so anything else that draws from the same region shows the
    // new texture too.
    setAtlasRegion(*attachment->region, copyAtlasPage(atlas, *atlas.pages.front(), texture));
}

void SkeletonUtils::changeDisplayByRendertextrure(Skeleton* skeleton, const std::string& slotName,
                                                  Texture* texture) {
    changeDisplay(skeleton, slotName, texture);
    // The content of a render texture is usually stored bottom up, hence the flip.
    if (Slot* slot = findSlot(skeleton, slotName); slot && texture) slot->setFlippedY(true);
}

void SkeletonUtils::clearDisplayTexs() {
    displayTextures().clear();
}

void SkeletonUtils::changeSkin(Skeleton* skeleton, const std::string& skinName,
                               const std::string& slotName) {
    const Skin* skin = skeleton ? skeleton->getData().findSkin(skinName) : nullptr;
    if (!skin) return logLine("not found skin named : %s!", skinName.c_str());
    Slot* slot = skeleton->findSlot(slotName);
    if (!slot) return logLine("not found slot named : %s!", slotName.c_str());
    // The attachment is looked up under the slot's own name, so one that the skin lists under
    // another name is not found.
    const Attachment* attachment = skin->find(slot->getIndex(), slotName);
    if (!attachment) return logLine("not found attachment in skin named : %s!", skinName.c_str());
    slot->setAttachment(attachment);
}

bool SkeletonUtils::isPointInSlot(const Slot* slot, Vec2 point) {
    if (!slot) return false;
    const auto [upperLeft, bottomLeft, upperRight, bottomRight] = slot->getCorners();
    const Rect box =
        Rect{upperLeft, {}}.including(bottomLeft).including(upperRight).including(bottomRight);
    // A quick rejection by the surrounding box, whose edges count as outside.
    if (point.x <= box.minX() || point.x >= box.maxX() || point.y <= box.minY() ||
        point.y >= box.maxY()) {
        return false;
    }
    int crossings = 0;
    // The corners are walked around the outline, not in the order they were returned. For a square
    // from 0 to 10 and the point (4, 5), only the right side is crossed; one is odd, so the point
    // is inside.
    isCross(upperLeft, upperRight, point, crossings);
    isCross(upperRight, bottomRight, point, crossings);
    isCross(bottomRight, bottomLeft, point, crossings);
    isCross(bottomLeft, upperLeft, point, crossings);
    return crossings % 2 == 1;
}

void SkeletonUtils::isCross(Vec2 a, Vec2 b, Vec2 point, int& count) {
    // The lower end is excluded and the upper included, so a corner between two rising sides
    // counts once. A level side always returns here, which keeps the division below from dividing
    // by zero.
    if (point.y <= std::min(a.y, b.y) || point.y > std::max(a.y, b.y)) return;
    if (point.x <= lerp(a, b, (point.y - a.y) / (b.y - a.y)).x) ++count;
}

std::shared_ptr<AtlasPage> SkeletonUtils::copyAtlasPage(const Atlas& /*atlas*/,
                                                        const AtlasPage& /*page*/,
                                                        Texture* texture) {
    return std::make_shared<AtlasPage>(AtlasPage{"SelfAtlasPage", texture, texture->getSize()});
}

void SkeletonUtils::setAtlasRegion(AtlasRegion& region, std::shared_ptr<AtlasPage> page) {
    // The region covers the whole page. The size must be read before `page` is moved away at the
    // end.
    region.rect = {{}, page->size};
    region.offset = {};
    region.page = std::move(page);
}
