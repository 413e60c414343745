#pragma once

#include "framework/services/KVRInternalLibManager.h"

/// The system functions, and a request that only the Java side can answer.
class HXSystemFunction : public KVRInternalLibManager {
public:
    /// Goes to the class of the registered Java object; without one it has no effect.
    void setMultipleTouchEnabled(bool enabled);
};
