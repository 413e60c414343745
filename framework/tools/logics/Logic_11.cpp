/*
 * Erases along the finger's path on the canvases of several parts at once. Part names wait in
 * `pendingParts_` until a canvas turns up there; the canvas then joins `canvases_`, which keeps it
 * alive.
 */
#include "framework/tools/logics/Logic_11.h"

#include "engine/core/Log.h"
#include "framework/tools/logics/ModelAccess.h"

using namespace engine;

void Logic_11::dataRefresh() {
    OperateLogic::dataRefresh();
    if (!requireArmature(*this)) return;
    pendingParts_ = splitBraced(getData().boneName);
    collectCanvases();
}

void Logic_11::collectCanvases() {
    // Runs backwards so that erasing an entry leaves the indexes still to come unchanged. With
    // "{a,b}" and a canvas only on b, a stays pending.
    for (auto index = std::ssize(pendingParts_) - 1; index >= 0; --index) {
        logLine("bone name = %s", pendingParts_[index].c_str());
        auto* canvas = findDisplay<ScribbleArmatureNode>(*this, pendingParts_[index]);
        if (!canvas) continue;
        // A canvas listed twice would be wiped twice per move.
        if (std::ranges::count(canvases_, canvas, &Ref<ScribbleArmatureNode>::get) == 0) {
            canvases_.emplace_back(canvas);
        }
        pendingParts_.erase(pendingParts_.begin() + index);
    }
}

void Logic_11::useEraser() {
    for (ScribbleArmatureNode* canvas : canvases_) {
        canvas->useBrush(getData().brushPath, BrushType::Erase);
        canvas->setBrushSolid(false, 1);
    }
}

void Logic_11::touchDown(Vec2 point) {
    OperateLogic::touchDown(point);
    // Asked again at each touch, since a logic such as `Logic_1` creates its canvas only when
    // first used.
    collectCanvases();
    useEraser();
    report(kLogicBegin, getData().boneName);
}

void Logic_11::touchMove(Vec2 previous, Vec2 current) {
    OperateLogic::touchMove(previous, current);
    for (ScribbleArmatureNode* canvas : canvases_) canvas->paint(previous, current);
}

void Logic_11::touchEnd(Vec2 point) {
    OperateLogic::touchEnd(point);
    report(kLogicDone, getData().boneName);
}
