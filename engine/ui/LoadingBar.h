#pragma once

#include "engine/ui/PictureWidget.h"

namespace engine {

/// A picture that is shown from its left edge up to a percentage of its width.
class LoadingBar : public PictureWidget {
public:
    static constexpr float kFull = 100;

    static LoadingBar* create() { return pooled(new LoadingBar); }

    float getPercent() const { return percent_; }
    void setPercent(float percent) { percent_ = std::clamp(percent, 0.0f, kFull); }

protected:
    void draw(const DrawContext& context) override;

private:
    float percent_ = kFull;
};

}  // namespace engine
