#pragma once

#include <set>

#include "framework/services/SingleTon.h"

/// Keeps track of what the game asks of advertising. It reaches no service and shows nothing.
class AdsManager : public SingleTon<AdsManager> {
public:
    enum Kind { kBanner = 0xAA0, kRectangle = 0xAA1, kCrossPromo = 0xAA3, kRewardedVideo = 0xAA4 };

    void preloadAds(int kind);
    void removeAds(int kind);
    /// Only the banner and the rectangle can be hidden; other kinds are ignored.
    void setVisiable(int kind, bool visible);

    bool isLoaded(int kind) const { return loaded_.contains(kind); }
    bool isVisible(int kind) const { return !hidden_.contains(kind); }

private:
    std::set<int> loaded_;
    std::set<int> hidden_;
};
