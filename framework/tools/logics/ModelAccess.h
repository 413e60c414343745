#pragma once

#include <string>

#include "engine/armature/Armature.h"

class OperateLogic;

/// "The data passed in is not what the logic needs", in the two wordings that logics use.
inline constexpr const char* kWrongModel = "传入数据与逻辑处理类所需数据不符...";
inline constexpr const char* kWrongModelForParts = "闯入数据与逻辑处理类所需数据不符...";

/// The logic's model; null, with the complaint in the log, when that is no armature.
engine::Armature* requireArmature(const OperateLogic& logic, const char* complaint = kWrongModel);

/// Null when the logic has no model, or the model no such bone.
engine::Bone* findBone(const OperateLogic& logic, const std::string& name);

/// What that bone shows, if it is a `T`.
template <class T = engine::Node>
T* findDisplay(const OperateLogic& logic, const std::string& boneName) {
    const engine::Bone* bone = findBone(logic, boneName);
    return bone ? bone->getDisplayAs<T>() : nullptr;
}
