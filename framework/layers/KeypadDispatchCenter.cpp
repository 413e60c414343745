/*
 * Holds plain pointers to delegates in order of registration and offers them the back key from
 * last to first. A delegate's destructor takes it off the list, so the list doesn't own or outlive
 * its entries.
 */
#include "framework/layers/KeypadDispatchCenter.h"

#include <algorithm>

using namespace engine;

KeypadDelegate::~KeypadDelegate() {
    KeypadDispatchCenter::getInstance()->removeDelegate(this);
}

KeypadDispatchCenter* KeypadDispatchCenter::getInstance() {
    // Never deleted, so delegates destroyed during exit can still unregister.
    static auto* const instance = new KeypadDispatchCenter;
    return instance;
}

KeypadDispatchCenter::KeypadDispatchCenter()
    : backKey_(events().subscribe(kBackKeyEvent, [this](const CustomEvent&) { dispatch(); })) {}

void KeypadDispatchCenter::addDelegate(KeypadDelegate* delegate) {
    removeDelegate(delegate);
    delegates_.push_back(delegate);
}

void KeypadDispatchCenter::removeDelegate(KeypadDelegate* delegate) {
    std::erase(delegates_, delegate);
}

void KeypadDispatchCenter::dispatch() {
    // An answer may add and remove delegates.
    for (KeypadDelegate* delegate : std::vector(delegates_.rbegin(), delegates_.rend())) {
        // Looked up by address before the call, because an earlier answer may have destroyed this
        // delegate.
        const bool registered = std::ranges::find(delegates_, delegate) != delegates_.end();
        if (registered && delegate->onBackKeyDown()) return;
    }
}
