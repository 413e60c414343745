#pragma once

#include "engine/core/Object.h"

class KVRMoreGameButton;

/// Presents the studio's other games: here, a picture panel.
class KVRMoreGameManager {
public:
    /// How the page comes in.
    enum class Animation { None = 0, Slide = 1, Pop = 2 };

    static KVRMoreGameManager* getInstance();

    /// The panel pops up whichever animation is asked for.
    void show(Animation animation);
    /// The button that speaks for the manager on the present screen, or null.
    KVRMoreGameButton* getDelegate() const;
    void setDelegate(KVRMoreGameButton* button);

private:
    engine::Weak<KVRMoreGameButton> delegate_;
};
