/*
 * Paints highlights on the strands of the hair, with a canvas on the bone of each. Two tables,
 * both looked up by strand name, tie it together: the picture that a strand is to show and the
 * canvas that shows it. dataRefresh fills them, touchDown readies the canvases for painting, and
 * updateIndex and clearResults then act on one strand alone.
 */
#include "Classes/component/effect/MyLogic/StrandDye.h"

#include "engine/core/Log.h"
#include "framework/tools/logics/ModelAccess.h"

using namespace engine;

void MyLogic_7_e::dataRefresh() {
    if (!requireArmature(*this, kWrongModelForParts)) return;
    const std::vector<std::string> fragments = splitBraced(getData().boneName);
    if (fragments.empty()) return;
    partRects_.clear();
    for (Bone* part : findParts(fragments.front())) {
        if (part->getName().find("tiaoran_") != std::string::npos) setUpStrand(*part);
    }
}

std::string MyLogic_7_e::startPicture(int strand) {
    return format("hair_dye/total/piece/choose/1/%d/1_4.png", strand);
}

void MyLogic_7_e::setUpStrand(Bone& bone) {
    addPart(bone);
    const std::string& name = bone.getName();
    const std::size_t digit = name.find_first_of("12345");
    // A strand without a digit from 1 to 5 keeps its rectangle but gets no canvas.
    if (digit == std::string::npos) return;
    const int number = name[digit] - '0';
    const std::string picture = startPicture(number);
    // A picture chosen through updateIndex outlives a new dataRefresh, as an existing entry is
    // kept. The key is built from the number while canvases_ uses the bone's full name, so the two
    // meet for a bone named exactly tiaoran_3.
    pictures_.try_emplace(format("tiaoran_%d", number), picture);

    ScribbleArmatureNode* canvas = ScribbleArmatureNode::createOnBone(bone, picture);
    if (!canvas) return;
    canvas->useBrush(getData().brushPath, BrushType::Replace);
    // A highlight is painted, and sponged off, a whole lock at a time: cut where the brush's edge
    // crossed it, it would end in steps across the strands.
    canvas->paintWholePatches();
    canvases_[name] = canvas;
}

void MyLogic_7_e::touchDown(Vec2 point) {
    OperateLogic::touchDown(point);
    for (const auto& [strand, picture] : pictures_) {
        ScribbleArmatureNode* canvas = findCanvas(strand);
        if (!canvas) continue;
        // Target and brush are set anew at every touch, so a brush that another tool left on the
        // canvas doesn't carry over into this stroke.
        canvas->useTarget(picture);
        canvas->useBrush(BrushType::Replace);
        canvas->getScribble().setTargetSolid(true, 1);
        addResult(canvas);
    }
}

void MyLogic_7_e::touchMove(Vec2 previous, Vec2 current) {
    OperateLogic::touchMove(previous, current);
    for (const auto& [strand, picture] : pictures_) {
        // No strand is singled out by its rectangle: the move goes to all the canvases, so one
        // stroke can colour several strands.
        if (ScribbleArmatureNode* canvas = findCanvas(strand)) canvas->paint(previous, current);
    }
}

void MyLogic_7_e::touchClick(Vec2 point) {
    OperateLogic::touchClick(point);
    report(kLogicClick, getData().boneName);
}

void MyLogic_7_e::updateIndex(const std::string& path, const std::string& strand) {
    // Stored even when the strand has no canvas, and needed when it has one, since the next
    // touchDown takes the target from here.
    pictures_[strand] = path;
    if (ScribbleArmatureNode* canvas = findCanvas(strand)) canvas->useTarget(path);
}

void MyLogic_7_e::clearResults(const std::string& strand) {
    forceClearResult();
    if (ScribbleArmatureNode* canvas = findCanvas(strand)) canvas->fadeAway();
}

ScribbleArmatureNode* MyLogic_7_e::findCanvas(const std::string& strand) const {
    const auto canvas = canvases_.find(strand);
    return canvas == canvases_.end() ? nullptr : canvas->second.get();
}
