#pragma once

#include "framework/tools/RuntimeFactory.h"

class Tool;

/// What a tool does on screen in one phase of a touch. Each run gets a fresh instance that lives to
/// the end of the step, so the actions it starts may refer to the tool but never to the effect.
class Effect : public engine::Object {
public:
    RUNTIME_CLASS(Effect);

    virtual bool init() { return true; }
    /// `activeTouch` is true when the touch hit no tool and went to the held one.
    virtual void execute(Tool* /*tool*/, bool /*activeTouch*/) {}
};

/// Declares and registers an effect; the definition of its `execute` is all that is left to write.
#define DECLARE_EFFECT(Name)                                 \
    class Name final : public Effect {                       \
    public:                                                  \
        RUNTIME_CLASS(Name);                                 \
        void execute(Tool* tool, bool activeTouch) override; \
    }
