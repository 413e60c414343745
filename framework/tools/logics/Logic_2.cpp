/*
 * Lays a picture over a bone and wears it away under the finger. Setting the data stamps the
 * picture on a canvas, a touch switches the brush to erasing and starts a timer, and the timer
 * paints the segment last stored by `touchMove` until the touch ends.
 */
#include "framework/tools/logics/Logic_2.h"

#include "engine/core/Scheduler.h"
#include "engine/render/TextureCache.h"
#include "framework/tools/logics/ModelAccess.h"

using namespace engine;

namespace {

constexpr const char* kWipeKey = "wipe";
constexpr float kWipeInterval = 0.05f;
constexpr float kShareWipedPerDab = 0.1f;
constexpr float kOpaqueBrushOnly = 0.99f;

}  // namespace

void Logic_2::dataRefresh() {
    OperateLogic::dataRefresh();
    const ToolBean& data = getData();
    Bone* bone = requireArmature(*this) ? findBone(*this, data.boneName) : nullptr;
    if (!bone) return;
    canvas_ = bone->getDisplayAs<ScribbleArmatureNode>();
    if (!textures().load(data.targetPath)) return;

    // Decided before the next line fills `canvas_`, after which a canvas found and one just
    // created look the same.
    const BrushType brushType = canvas_ ? BrushType::Erase : BrushType::Replace;
    if (!canvas_) canvas_ = ScribbleArmatureNode::createOnBone(*bone, data.targetPath);
    if (!canvas_) return;
    canvas_->stamp(data.targetPath, canvas_->getWorldBox().centre());
    canvas_->useBrush(data.brushPath, brushType);
}

void Logic_2::touchDown(Vec2 point) {
    OperateLogic::touchDown(point);
    // Both ends start at the touch, so the timer wipes this spot even if the finger does not move.
    strokeStart_ = strokeEnd_ = point;
    if (!canvas_) canvas_ = findDisplay<ScribbleArmatureNode>(*this, getData().boneName);
    if (canvas_) startWiping();
    report(kLogicBegin, getData().boneName);
}

void Logic_2::startWiping() {
    canvas_->useBrush(getData().brushPath, BrushType::Erase);
    canvas_->setBrushSolid(false, kShareWipedPerDab);
    canvas_->setBrushAlphaTestValue(kOpaqueBrushOnly);
    // Runs about 20 times a second. The canvas is tested each time because the weak reference may
    // empty during a stroke.
    scheduler().schedule(this, kWipeKey, kWipeInterval, [this](float) {
        if (canvas_) canvas_->paint(strokeStart_, strokeEnd_);
    });
}

void Logic_2::touchMove(Vec2 previous, Vec2 current) {
    OperateLogic::touchMove(previous, current);
    strokeStart_ = previous;
    strokeEnd_ = current;
}

void Logic_2::touchEnd(Vec2 point) {
    OperateLogic::touchEnd(point);
    scheduler().unschedule(this, kWipeKey);
    report(kLogicDone, getData().boneName);
}
