#pragma once

#include "engine/scene/Scene.h"

namespace engine {

/// Hand one to the director in place of a scene: the old scene fades to a colour over the first
/// half of the time and the new one comes out of it over the second. The new scene is entered at
/// the start; at the end the old one is exited and the new one is told. Meanwhile the fade is the
/// running scene, and touches and the back key are ignored.
class FadeTransition : public Scene {
public:
    /// Null for a null scene.
    static FadeTransition* create(float seconds, Scene* incoming, Rgb color = kBlack);

    Scene* getIncoming() const { return incoming_; }
    /// Whether it is past its middle, where the old scene is no longer drawn and the new one is.
    bool showsIncoming() const { return elapsed_ >= duration_ / 2; }
    void update(float seconds) override { elapsed_ += seconds; }

protected:
    void draw(const DrawContext& context) override;

private:
    friend class Director;

    FadeTransition(float seconds, Scene* incoming, Rgb color);
    bool isOver() const;
    /// How much of the picture the colour hides, from 0 to 1.
    float getVeil() const;

    float duration_;
    float elapsed_ = 0;
    /// More than nought when this fade takes over from one that was cut short.
    float startVeil_ = 0;
    Rgb veilColor_;
    Ref<Scene> incoming_;
    Ref<Scene> outgoing_;
};

}  // namespace engine
