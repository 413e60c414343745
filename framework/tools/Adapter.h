#pragma once

#include "framework/tools/GridView.h"

/// Supplies a grid's cells and gives them their look. Items are counted from 1.
class Adapter : public engine::Object {
public:
    /// Becomes the grid's adapter.
    explicit Adapter(GridView* grid) : grid_(grid) {
        if (grid) grid->setAdapter(this);
    }

    /// A finger has come down on a cell; it then lifts there, or the press is cancelled.
    virtual void itemDown(engine::Node* /*item*/) {}
    virtual void itemUp(engine::Node* /*item*/) {}
    virtual void itemCancel(engine::Node* /*item*/) {}
    /// Decorates a cell, each time the grid is refreshed.
    virtual void itemView(engine::Node* /*item*/, int /*index*/) {}
    virtual void itemRefresh(engine::Node* /*item*/, int /*index*/) {}

    /// Calls `itemRefresh` for every cell.
    void refresh() {
        for (int index = 1; grid_ && index <= grid_->getItemCount(); ++index)
            itemRefresh(grid_->getItemNode(index), index);
    }

protected:
    /// Null once the grid is gone.
    GridView* getGrid() const { return grid_; }

private:
    engine::Weak<GridView> grid_;
};
