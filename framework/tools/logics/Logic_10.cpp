/*
 * Paints the picture of a chosen make-up item on a bone, through a canvas that several logics may
 * share. Setting the data finds the canvas or creates it, touching down gives it this logic's
 * picture and brush settings, and moves paint. `texturePath_` carries the choice of picture
 * between these steps.
 */
#include "framework/tools/logics/Logic_10.h"

#include "engine/core/Log.h"
#include "framework/tools/logics/ModelAccess.h"

using namespace engine;

void Logic_10::dataRefresh() {
    OperateLogic::dataRefresh();
    if (!requireArmature(*this)) return;
    Bone* bone = findBone(*this, getData().boneName);
    if (!bone) return logLine("逻辑要操作的骨骼不存在：%s", getData().boneName.c_str());
    texturePath_ = getFirstTexturePath();
    canvas_ = bone->getDisplayAs<ScribbleArmatureNode>();
    if (canvas_) return;
    canvas_ = ScribbleArmatureNode::createOnBone(*bone, texturePath_);
    if (canvas_) prepareCanvas(*canvas_);
}

std::vector<std::string> Logic_10::getSetUpPictures(std::set<std::string>& partsTaken) const {
    // `insert` reports false for a part already in the set, so a later logic on the same bone
    // lists nothing: it will find the canvas there.
    if (!partsTaken.insert(getData().boneName).second) return {};
    return {getFirstTexturePath(), getData().brushPath};
}

void Logic_10::prepareCanvas(ScribbleArmatureNode& canvas) {
    canvas.useBrush(getData().brushPath, BrushType::Replace);
}

void Logic_10::touchDown(Vec2 point) {
    OperateLogic::touchDown(point);
    if (!canvas_) return;
    // Set anew for each stroke, as another logic on this canvas may have changed the target since.
    canvas_->useTarget(texturePath_);
    prepareBrush(*canvas_);
    addResult(canvas_);
}

void Logic_10::prepareBrush(ScribbleArmatureNode& canvas) {
    canvas.useBrush(BrushType::Replace);
    canvas.setBrushSolid(true, 1);
}

void Logic_10::touchMove(Vec2 previous, Vec2 current) {
    OperateLogic::touchMove(previous, current);
    if (canvas_) canvas_->paint(previous, current);
}

void Logic_10::clearResults() {
    forceClearResult();
    if (canvas_) canvas_->fadeAway();
}

void Logic_10::updateIndex(long index) {
    Logic_MakeUp::updateIndex(index);
    texturePath_ = getItemPath();
}

void Logic_10::retarget(std::string texturePath) {
    texturePath_ = std::move(texturePath);
    if (canvas_) canvas_->useTarget(texturePath_);
}

std::string Logic_10::getItemPath() const {
    // With `targetPath` "lips" and index 3 this is "makeup/lips/3.png".
    return format("makeup/%s/%ld.png", getData().targetPath.c_str(), getIndex());
}
