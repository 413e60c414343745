#pragma once

#include "framework/tools/IAPAdapter.h"

/// The stations' item-grid adapter: it gives every cell a hidden highlight, and reports presses.
class IAPAdapterM : public IAPAdapter {
public:
    enum class TouchEventType { Pressed, Released, Cancelled };

    /// It becomes the grid's adapter, for as long as the caller keeps a reference to it.
    static IAPAdapterM* createM(GridView* grid, const std::string& picture,
                                const std::string& highlightPicture);
    using IAPAdapter::IAPAdapter;

    void itemDown(engine::Node* item) override;
    void itemUp(engine::Node* item) override;
    void itemCancel(engine::Node* item) override;
    void itemView(engine::Node* item, int index) override;

    /// Counted from 1; -1 for a node that is no item.
    int getIndexByNode(const engine::Node* node) const;

    std::function<void(engine::Node* item, TouchEventType)> itemTouchCallback;
};
