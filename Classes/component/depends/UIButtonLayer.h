#pragma once

#include <functional>
#include <string>

#include "framework/layers/StudioLayer.h"

/// The button bar of the map and the stations: home, map, and a settings list that holds rating,
/// more games and the sound switch.
class UIButtonLayer : public StudioLayer {
public:
    using Delegate = std::function<bool(engine::Widget* sender, engine::TouchPhase phase)>;

    /// The flag is not used.
    static UIButtonLayer* create(const std::string& file, bool flag);
    using StudioLayer::init;
    bool init(const std::string& file, bool flag);

    /// Also hears of every released button.
    void setDelegate(Delegate delegate) { delegate_ = std::move(delegate); }
    void setMapBtnVisable(bool visible);
    void playUIAction(const std::string& name, bool loop);
    /// Brings the bar in, with its settings list closed.
    void playEnterAction();
    bool isSettingOpen() const { return settingOpen_; }
    void closeSetting();

    bool onBackKeyDown() override { return false; }

    /// Runs each time the settings list opens.
    std::function<void()> settingOpenCallback;

protected:
    void onButtonClick(engine::Widget* sender, engine::TouchPhase phase) override;
    void onCheckBoxClick(engine::CheckBox* sender, bool selected) override;

private:
    void addMoreGamesButton();
    void select(const char* checkBox, bool selected);
    void openSetting();

    Delegate delegate_;
    bool settingOpen_ = false;
};
