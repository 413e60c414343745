/*
 * Looks up a logic's model and its bones, so that callers test one pointer for null instead of
 * checking each stage.
 */
#include "framework/tools/logics/ModelAccess.h"

#include "engine/core/Log.h"
#include "framework/tools/OperateLogic.h"

using namespace engine;

Armature* requireArmature(const OperateLogic& logic, const char* complaint) {
    Armature* model = logic.getArmature();
    if (!model) logLine("%s", complaint);
    return model;
}

Bone* findBone(const OperateLogic& logic, const std::string& name) {
    const Armature* model = logic.getArmature();
    return model ? model->getBone(name) : nullptr;
}
