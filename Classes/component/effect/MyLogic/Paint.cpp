/*
 * Sets what the painting logics lay on their canvas and with which brush, leaving the strokes to
 * their bases. An updateIndex here stores the index first and then retargets the canvas, so that a
 * stroke under way goes on with the new picture. The two touchEnd overrides act after the base has
 * ended the touch.
 */
#include "Classes/component/effect/MyLogic/Paint.h"

#include "engine/armature/Armature.h"
#include "engine/core/Log.h"

using namespace engine;

void ItemPaint::updateIndex(int index) {
    Logic_10::updateIndex(index);
    retarget(getTexturePath());
}

void MyLogic_4_ext::prepareCanvas(ScribbleArmatureNode& canvas) {
    canvas.stamp(getTexturePath(), getArmature()->toWorld({}));
    MyLogic_4::prepareCanvas(canvas);
}

std::string MyLogic_4_e::getFirstTexturePath() const {
    return "content/hair_dye/total/bun/pure/2/1.png";
}

void MyLogic_4_ex::updateIndex(int group, int index) {
    Logic_MakeUp::updateIndex(index);
    // For target path "lips", group 2 and index 3 this is makeup/lips/2/3.png.
    retarget(format("makeup/%s/%d/%ld.png", getData().targetPath.c_str(), group, getIndex()));
}

void SoftPaint::prepareBrush(ScribbleArmatureNode& canvas) {
    canvas.useBrush(getData().brushPath, type_);
    canvas.getScribble().setTargetSolid(true, rate_);
}

void MyLogic_e1::touchEnd(Vec2 point) {
    OperateLogic::touchEnd(point);
    clearResults();
}

void MyLogic_11::touchEnd(Vec2 point) {
    OperateLogic::touchEnd(point);
    useEraser();
    report(kLogicDone, getData().boneName);
}
