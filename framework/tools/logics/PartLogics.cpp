/*
 * Each handler lets the base class handle the touch first and then looks for a part at one point.
 * On a move, Logic_5 and Logic_6 take the point the tool comes from, but Logic_7 the point it
 * reaches.
 */
#include "framework/tools/logics/PartLogics.h"

using namespace engine;

void Logic_5::touchMove(Vec2 previous, Vec2 current) {
    OperateLogic::touchMove(previous, current);
    reportPartAt(kLogicDone, previous);
}

void Logic_6::touchMove(Vec2 previous, Vec2 current) {
    OperateLogic::touchMove(previous, current);
    hidePartAt(previous);
}

void Logic_7::touchDown(Vec2 point) {
    OperateLogic::touchDown(point);
    reportPartAt(kLogicBegin, point);
}

void Logic_7::touchMove(Vec2 previous, Vec2 current) {
    OperateLogic::touchMove(previous, current);
    reportPartAt(kLogicMove, current);
}

void Logic_7::touchEnd(Vec2 point) {
    OperateLogic::touchEnd(point);
    reportPartAt(kLogicDone, point);
}

void Logic_7::touchClick(Vec2 point) {
    OperateLogic::touchClick(point);
    reportPartAt(kLogicClick, point);
}
