/*
 * Paints a picture onto a bone's canvas along the finger's path: touching down finds or creates
 * the canvas, and each move paints one segment on it.
 */
#include "framework/tools/logics/Logic_1.h"

#include "framework/tools/logics/ModelAccess.h"

using namespace engine;

void Logic_1::dataRefresh() {
    OperateLogic::dataRefresh();
    requireArmature(*this);
}

void Logic_1::touchDown(Vec2 point) {
    OperateLogic::touchDown(point);
    // The canvas is held weakly, so this looks again after the old one is gone, and takes over one
    // that another logic has put on the part.
    if (!canvas_) canvas_ = findDisplay<ScribbleArmatureNode>(*this, getData().boneName);
    if (!canvas_) return createCanvas();
    canvas_->useTarget(getData().targetPath);
    canvas_->useBrush(getData().brushPath, BrushType::Replace);
    canvas_->setBrushSolid(true, 1);
    canvas_->setBrushAlphaTestValue(0);
    addResult(canvas_);
}

void Logic_1::createCanvas() {
    Bone* bone = findBone(*this, getData().boneName);
    canvas_ = bone ? ScribbleArmatureNode::createOnBone(*bone, getData().targetPath) : nullptr;
    if (canvas_) canvas_->useBrush(getData().brushPath, BrushType::Replace);
}

void Logic_1::touchMove(Vec2 previous, Vec2 current) {
    OperateLogic::touchMove(previous, current);
    if (canvas_) canvas_->paint(previous, current);
}

void Logic_1::clearResults() {
    forceClearResult();
    if (canvas_) canvas_->fadeAway();
}
