#pragma once

#include "framework/tools/OperateLogic.h"

/// A logic that works with the item chosen in the grid.
class Logic_MakeUp : public OperateLogic {
public:
    RUNTIME_CLASS(Logic_MakeUp);

    /// The item's number, counted from 1.
    virtual void updateIndex(long index) { index_ = index; }
    long getIndex() const { return index_; }

private:
    long index_ = 1;
};
