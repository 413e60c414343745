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

    /// Of a type that is new, the first item counts as chosen.
    void setData(GridView::Items cells, const std::string& type);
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
