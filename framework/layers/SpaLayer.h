#pragma once

#include "framework/layers/ToolLayer.h"

/// The base of a station whose tools are used in steps, page by page, and have no items to choose
/// from. It listens to the logics from the start and binds no click hook.
class SpaLayer : public ToolLayer {
protected:
    void setUpModel() final;
    /// Hides the parts of the model that appear later.
    virtual void preHideModel() = 0;

    /// Takes a tool that may not be used from the finger.
    void toolBegin(Tool* tool) override;
    /// Clears the results of the tools on the page that was left.
    void pageChange(int page) override;

    int lastPage_ = 1;
};
