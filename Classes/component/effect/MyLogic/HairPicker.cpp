/*
 * Turns a touch into a section of the hair by way of the mask: the point gives a colour, its red
 * byte gives a bone name, and that name serves both to tint the bone and to report it. dataRefresh
 * has to come first, as it chooses the mask and records the normal tints that showAllBones puts
 * back. MyLogic_7 also redraws the mask after a stroke and leaves it in the game state, where the
 * next dataRefresh of a picker finds it.
 */
#include "Classes/component/effect/MyLogic/HairPicker.h"

#include "Classes/component/depends/UtilSet.h"
#include "Classes/component/effect/MyLogic/HairMask.h"
#include "Classes/frame/GameData.h"
#include "engine/core/Log.h"
#include "framework/painting/ScribbleUtil.h"
#include "framework/services/TQVisibleRect.h"
#include "framework/tools/logics/ModelAccess.h"

using namespace engine;

namespace {

constexpr const char* kInitialMask = "bg/mask.png";
constexpr const char* kSectionPrefix = "chushi_1_";
constexpr Rgb kPickedTint{80, 70, 80};
constexpr std::uint8_t kPickedOpacity = 150;
/// Long enough for the station to have changed the section's picture.
constexpr float kRebuildDelay = 0.85f;

/// The mask of the hair as it is before any change. A station's pickers read it alike and never
/// write it, so they share one picture while any of them holds it, instead of decoding one each.
Ref<Image> initialMask() {
    static Weak<Image> shared;
    // The weak reference doesn't keep the picture alive: once the last picker lets go of it, the
    // next call loads it afresh.
    if (Image* mask = shared.get()) return mask;
    Ref<Image> mask = Image::load(kInitialMask);
    shared = mask;
    return mask;
}

}  // namespace

void HairPicker::dataRefresh() {
    mask_ = GameData::getInstance()->getPixelMask();
    if (!mask_) mask_ = initialMask();
    if (!requireArmature(*this, kWrongModelForParts)) return;
    const std::vector<std::string> fragments = splitBraced(getData().boneName);
    if (fragments.empty()) return;

    partRects_.clear();
    for (const Bone* part : findParts(fragments.front())) {
        if (part->getName().find(kSectionPrefix) == std::string::npos) continue;
        addPart(*part);
        // A tint already on record stays, so setting the data again while a section is darkened
        // doesn't make the dark tint its normal one.
        partColors_.try_emplace(part->getName(), part->getDisplay()->getColor());
    }
}

void HairPicker::touchDown(Vec2 point) {
    OperateLogic::touchDown(point);
    report(kLogicBegin, getSectionAt(point));
}

void HairPicker::touchMove(Vec2 /*previous*/, Vec2 current) {
    // Restoring them all first leaves at most one section dark, and none once the finger has left
    // the hair.
    showAllBones();
    Bone* section = findBone(*this, getSectionAt(current));
    if (!section) return;
    section->setColor(kPickedTint);
    section->setOpacity(kPickedOpacity);
    report(kLogicMove, section->getName());
}

void HairPicker::touchEnd(Vec2 point) {
    showAllBones();
    // Off the hair nothing is reported as done, whereas the begin and click reports go out even
    // with an empty name.
    if (const Bone* section = findBone(*this, getSectionAt(point))) {
        report(kLogicDone, section->getName());
    }
}

void HairPicker::touchClick(Vec2 point) {
    OperateLogic::touchClick(point);
    report(kLogicClick, getSectionAt(point));
}

void HairPicker::showAllBones() {
    for (const auto& [name, color] : partColors_) {
        if (Bone* section = findBone(*this, name)) {
            section->setColor(color);
            section->setOpacity(kOpaque);
        }
    }
}

std::string HairPicker::getBoneOfHair(Rgba color) {
    if (color.r == 0) return {};
    // Finds the first section whose level is not below the red: 60 still gives chushi_1_2, 61
    // gives chushi_1_3. The last level is 255, so there is a match for any red.
    return std::ranges::lower_bound(kMaskSections, color.r, {}, &MaskSection::level)->bone;
}

Rgba HairPicker::readMask(Vec2 point) const {
    if (!mask_) return {};
    // The mask has a pixel for each point of the design area, so taking off that area's offset
    // turns a world point into a place in the mask.
    return ScribbleUtil::getInstance()->getColor(*mask_, point - TQVisibleRect::getDesignOffset());
}

void MyLogic_7::touchMove(Vec2 previous, Vec2 current) {
    const Rgba color = readMask(current);
    logLine("%hhu,%hhu,%hhu", color.r, color.g, color.b);
    HairPicker::touchMove(previous, current);
}

void MyLogic_7::touchEnd(Vec2 point) {
    HairPicker::touchEnd(point);
    UtilSet::getInstance()->delayInvoked(kRebuildDelay,
                                         whileAlive(this, [this](float) { rebuildHairMask(); }));
}

void MyLogic_7::rebuildHairMask() {
    const Ref<Image> mask = getArmature() ? buildHairMask(*getArmature()) : nullptr;
    if (!mask) return;
    // The picker and the game state now hold the same picture. Their references keep the next
    // rebuild from drawing into it while either still reads it.
    updateMask(mask);
    GameData::getInstance()->setPixelMask(mask);
}
