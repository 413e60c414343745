#pragma once

#include "engine/ui/PressableWidget.h"

namespace engine {

/// A switch that each click turns over.
class CheckBox : public PressableWidget {
public:
    using ChangeCallback = std::function<void(CheckBox* sender, bool selected)>;

    static CheckBox* create() { return pooled(new CheckBox); }

    /// The picture that is shown in place of the usual one while the box is selected.
    void loadSelectedTexture(const std::string& file);
    bool isSelected() const { return selected_; }
    /// Does not run the callback, which hears only of clicks.
    void setSelected(bool selected) { selected_ = selected; }
    void setChangeCallback(ChangeCallback callback) { changeCallback_ = std::move(callback); }

protected:
    void onReleased(bool onWidget) override;
    void draw(const DrawContext& context) override;

private:
    ChangeCallback changeCallback_;
    Ref<Sprite> selectedPicture_;
    bool selected_ = false;
};

}  // namespace engine
