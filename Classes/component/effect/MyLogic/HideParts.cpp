/*
 * Hides or reports the parts of the model that the tool passes, looking them up at the previous
 * point of a move rather than the current one. MyLogic_2_ext works from two tables that its
 * dataRefresh fills: the rectangles still to be hit and the companion of each part. Its touchMove
 * uses up the rectangles one by one, until the data is set again.
 */
#include "Classes/component/effect/MyLogic/HideParts.h"

#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "framework/tools/Tool.h"
#include "framework/tools/logics/ModelAccess.h"

using namespace engine;

namespace {

constexpr float kFlashInSeconds = 0.3f;
constexpr float kFlashSeconds = 0.8f;
constexpr float kFlashOutSeconds = 0.5f;

float quickAtFirst(float time) {
    // Runs ahead of linear time: a quarter of the way through, the fade is already at half.
    return std::sqrt(time);
}

}  // namespace

void MyLogic_6_ext::touchMove(Vec2 previous, Vec2 current) {
    Logic_6::touchMove(previous, current);
    bringParticleToFront();
}

void Logic_6_visiable::touchMove(Vec2 previous, Vec2 current) {
    // With the use sprite hidden, the base doesn't get the move either.
    if (!getTool() || !getTool()->getUseSprite()->isVisible()) return;
    OperateLogic::touchMove(previous, current);
    hidePartAt(previous);
}

void MyLogic_3::dataRefresh() {
    if (!requireArmature(*this)) return;
    for (const std::string& name : splitBraced(getData().boneName)) {
        logLine("bone name = %s", name.c_str());
        // Names for which the model has no bone are passed over.
        if (const Bone* part = findBone(*this, name)) addPart(*part);
    }
}

void MyLogic_3::touchMove(Vec2 previous, Vec2 /*current*/) {
    reportPartAt(kLogicDone, previous);
}

void MyLogic_2_ext::dataRefresh() {
    if (!requireArmature(*this, kWrongModelForParts)) return;
    const std::vector<std::string> listed = splitBraced(getData().boneName);
    if (listed.empty()) return;
    fragments_.insert(fragments_.end(), listed.begin(), listed.end());

    partRects_.clear();
    companions_.clear();
    for (const Bone* part : findParts(fragments_[0])) addPart(*part);
    // With a single fragment the parts are still hidden and reported, just without a flash.
    if (fragments_.size() < 2) return;
    const std::vector<std::string> parts = sortedPartNames(fragments_[0]);
    const std::vector<std::string> companions = sortedPartNames(fragments_[1]);
    // Pairs by place in the sorted lists: parts a_1, a_2, a_3 with companions b_1, b_2 leave a_3
    // without one. The sorting is by text, so a_10 comes before a_2, and both fragments need the
    // same numbering to match up.
    for (std::size_t i = 0; i < std::min(parts.size(), companions.size()); ++i) {
        companions_[parts[i]] = companions[i];
    }
}

std::vector<std::string> MyLogic_2_ext::sortedPartNames(const std::string& fragment) const {
    std::vector<std::string> names;
    for (const Bone* part : findParts(fragment)) names.push_back(part->getName());
    std::ranges::sort(names);
    return names;
}

void MyLogic_2_ext::touchMove(Vec2 previous, Vec2 current) {
    OperateLogic::touchMove(previous, current);
    const std::string name = isInRect(previous);
    // Without its rectangle the part isn't found by later moves, which is why it is reported only
    // once. Erasing a name that has no entry does nothing.
    partRects_.erase(name);
    Bone* part = findBone(*this, name);
    if (!part) return;
    part->setOpacity(0);
    if (part->getDisplay()) flashCompanionOf(name);
    report(kLogicDone, name);
}

void MyLogic_2_ext::flashCompanionOf(const std::string& part) {
    const auto companion = companions_.find(part);
    if (companion == companions_.end()) return;
    if (Node* display = findDisplay(*this, companion->second)) {
        // The whole flash takes 1.6 seconds: 0.3 in, 0.8 held and 0.5 out.
        animateDisplay(*display, sequence(eased(quickAtFirst, fadeIn(kFlashInSeconds)),
                                          delay(kFlashSeconds), fadeOut(kFlashOutSeconds)));
    }
}
