#pragma once

#include <string>

#include "framework/layers/WNLayer.h"

/// A picture that pops up over the running scene until a tap or the back key closes it. The
/// services show one where a phone would open a page of its own.
class PicturePanel : public WNLayer {
public:
    /// In place of a panel that is already up. Nothing is shown when the picture is missing.
    static void show(const std::string& picture);

    bool onBackKeyDown() override;
};
