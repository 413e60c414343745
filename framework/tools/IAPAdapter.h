#pragma once

#include <map>
#include <string>

#include "framework/tools/Adapter.h"

/// Fills a grid with the items of one type at a time, dims the cell under the finger, and remembers
/// for each type which item is chosen.
class IAPAdapter : public Adapter {
public:
    /// The tag of the child that marks a cell as chosen.
    static constexpr int kHighlightTag = 10;

    IAPAdapter(GridView* grid, std::string picture, std::string highlightPicture);

    /// Of a type that is new, `inEffect` counts as chosen: the item that works before the player
    /// picks one, or 0 when nothing does, so that no cell looks chosen before she has chosen it.
    void setData(GridView::Items cells, const std::string& type, int inEffect = 0);
    void setChoose(int index);
    /// Marks the item that was last chosen of the current type.
    void defaultChoose();

    void itemDown(engine::Node* item) override;
    void itemUp(engine::Node* item) override;
    void itemCancel(engine::Node* item) override;

protected:
    const std::string& getPicture() const { return picture_; }
    const std::string& getHighlightPicture() const { return highlightPicture_; }

private:
    std::string picture_;
    std::string highlightPicture_;
    std::string type_;
    std::map<std::string, int> choices_;
};
