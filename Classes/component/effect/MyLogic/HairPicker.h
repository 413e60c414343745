#pragma once

#include <map>

#include "engine/render/Image.h"
#include "framework/tools/OperateLogic_rect.h"

/// Finds the section of the hair under the tool in the hair mask, darkens it while the tool is over
/// it, and reports it. The station changes the section. These tools have no particles.
class HairPicker : public OperateLogic_rect {
public:
    void dataRefresh() override;
    void touchDown(engine::Vec2 point) override;
    void touchMove(engine::Vec2 previous, engine::Vec2 current) override;
    void touchEnd(engine::Vec2 point) override;
    void touchClick(engine::Vec2 point) override;

    /// Reads from this mask from now on.
    void updateMask(engine::Image* mask) { mask_ = mask; }
    /// Gives every section its normal look back.
    void showAllBones();
    /// The section that a colour of the mask stands for; empty for none.
    static std::string getBoneOfHair(engine::Rgba color);

protected:
    /// The mask's colour under a world point; transparent without a mask.
    engine::Rgba readMask(engine::Vec2 point) const;

private:
    std::string getSectionAt(engine::Vec2 point) const { return getBoneOfHair(readMask(point)); }

    engine::Ref<engine::Image> mask_;
    /// Each section's tint when the data was set.
    std::map<std::string, engine::Rgb> partColors_;
};

/// The picker of tools that leave the mask as it is.
class MyLogic_7_tool : public HairPicker {
public:
    RUNTIME_CLASS(MyLogic_7_tool);
};

/// The picker of tools that change the hair's length: shortly after each stroke it draws a new
/// mask, for itself and the game state.
class MyLogic_7 : public HairPicker {
public:
    RUNTIME_CLASS(MyLogic_7);

    void touchMove(engine::Vec2 previous, engine::Vec2 current) override;
    void touchEnd(engine::Vec2 point) override;
    /// A failure leaves the old mask in use.
    void rebuildHairMask();
};
