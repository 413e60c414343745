#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/scene/ColorLayer.h"

namespace engine {
class Armature;
class Sprite;
}  // namespace engine

/// A tutorial overlay: a girl and her speech bubble spring in over a veil, and keep every touch
/// from what lies beneath. It can be tapped away 2 s after its creation, and leaves by itself after
/// 5 s.
class GuideLayer : public engine::ColorLayer {
public:
    enum class GuideType { None = -1, Bath, Cake, MakeUp, Spa, DressUp, Selfie, Table, Door };

    /// Null for `None`, and for any other value that names no guide.
    static GuideLayer* create(GuideType type);
    ~GuideLayer() override;
    bool initWithType(GuideType type);

    /// Called when the overlay has slid out, just before it removes itself.
    void setDelegate(std::function<void()> delegate) { delegate_ = std::move(delegate); }
    void initArmature();
    void enterAnimation();
    void exitAnimation();

protected:
    void onEnter() override;

private:
    void initVeil();
    void initBubble(const std::string& picture);
    void cancelTimers();

    bool exiting_ = false;
    bool canClose_ = false;
    std::string armatureFile_;
    // Each of these three is null when its file is missing.
    engine::Weak<engine::Sprite> bubble_;
    engine::Weak<engine::Armature> armature_;
    engine::Weak<engine::Sprite> veil_;
    engine::Vec2 target_;
    std::function<void()> delegate_;
    std::array<std::string, 2> timerKeys_;
};
