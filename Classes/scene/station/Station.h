#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Classes/frame/SceneEnterController.h"
#include "framework/layers/MakeUpLayer.h"
#include "framework/layers/SpaLayer.h"
#include "framework/tools/ToolManager.h"

class UIButtonLayer;

/// The layout that all five stations use.
inline constexpr const char* kStationLayout = "hair_diy.csb";
/// The layout of their button bar.
inline constexpr const char* kButtonLayout = "ui/btn.csb";

/// Where a tool stands on the strip, counted from 1. A station gives its tools their roles by it.
struct ToolPlace {
    int page;
    int index;
};

/// What a station's tool strip is made from.
struct StripSetup {
    std::string table;
    /// A page beyond the last means the last.
    int startPage = 1;
    float marginBottom = 16;
};

/// Frees the textures that are no longer in use when it is destroyed. As a class's first base it
/// outlives all else in that class, whose textures then count as unused.
struct TextureSweeper {
    ~TextureSweeper();
};

/// What the five salon stations do alike, on top of `MakeUpLayer` or `SpaLayer`: the button bar,
/// the tool strip, the sound guards and the ways out.
template <class Base>
class Station : private TextureSweeper, public Base {
public:
    /// Asks whether to go back to the map.
    bool onBackKeyDown() override;
    /// Sounds the release of a widget named "btn_next", for a layout that has one. Always true.
    bool buttonClick(engine::Widget* sender, engine::TouchPhase phase);

protected:
    using Entry = void (SceneEnterController::*)();

    /// Adds the button bar.
    virtual void initUI();
    /// Takes the tool manager over from the previous station and builds the strip. It goes into
    /// the layout, if the base has loaded one.
    void initTool(const StripSetup& setup, ToolManager::Hook onClick);
    /// Null when the strip has no such place.
    Tool* toolAt(ToolPlace place) const;
    /// Whether the tool stands at that place, or at one of those.
    bool isAt(const Tool* tool, ToolPlace place) const { return tool && tool == toolAt(place); }
    bool isAtAny(const Tool* tool, std::initializer_list<ToolPlace> places) const;

    /// The model speaks, unless she began to less than 4 s ago.
    void playModelSound(const std::string& path) { playModelSoundByRandom({path}); }
    void playModelSoundByRandom(const std::vector<std::string>& paths);
    /// Plays an effect that keeps all others played through here silent for that long.
    void playEffect(const std::string& path, float seconds);
    /// The same, for a voice of praise: dropped while another voice speaks.
    void playPraise(const std::string& path, float seconds);

    /// The answer to the "next" tool: its sound at once, the scene change after the delay.
    void leaveSoon(float seconds, Entry entry);
    /// Also removes the banner.
    void onExit() override;

    engine::Weak<UIButtonLayer> buttonLayer;
    bool voiceGuard = false;
    bool effectReady = true;

private:
    void behindEffectGuard(float seconds, const std::function<void()>& play);
};

extern template class Station<MakeUpLayer>;
extern template class Station<SpaLayer>;
