#pragma once

#include <vector>

#include "engine/events/EventBus.h"

/// Something that can answer the back key.
class KeypadDelegate {
public:
    virtual ~KeypadDelegate();
    /// True keeps the key from the delegates behind this one.
    virtual bool onBackKeyDown() = 0;
};

/// Offers the back key to the registered delegates, newest first, until one takes it.
class KeypadDispatchCenter {
public:
    static KeypadDispatchCenter* getInstance();

    /// A delegate that is already registered becomes the newest.
    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);

private:
    KeypadDispatchCenter();
    void dispatch();

    std::vector<KeypadDelegate*> delegates_;
    engine::Subscription backKey_;
};
