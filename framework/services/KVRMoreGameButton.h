#pragma once

#include <functional>

#include "engine/ui/Button.h"

/// The button that leads to more games. It becomes the manager's delegate when it comes on screen.
class KVRMoreGameButton : public engine::Button {
public:
    /// A compact button is made to fit the button bar.
    static KVRMoreGameButton* create(bool compact);

    void setClickCall(std::function<void()> onClick);

protected:
    void onEnter() override;
};
