/*
 * Builds the button bar and the tool strip, and uses delayed actions on the station to space out
 * sounds and scene changes. Two flags hold sounds back: `voiceGuard` for the model's voice, and
 * `effectReady` for effects and praise together. A timer resets each one. A layout has to be
 * loaded before `initTool` runs if the strip is to go into it.
 */
#include "Classes/scene/station/Station.h"

#include <algorithm>

#include "Classes/component/depends/UIButtonLayer.h"
#include "engine/actions/Actions.h"
#include "engine/render/TextureCache.h"
#include "framework/services/AdsManager.h"
#include "framework/services/TQAudioUtil.h"
#include "framework/services/TQVisibleRect.h"

using namespace engine;

namespace {

constexpr int kToolManagerZ = 49;
constexpr float kStripHeight = 200;
/// The middle of the strip's foot, from the screen's bottom.
constexpr Vec2 kStripPlace{320, 100};
constexpr float kVoiceSeconds = 4;

}  // namespace

TextureSweeper::~TextureSweeper() {
    textures().dropUnused();
}

template <class Base>
bool Station<Base>::onBackKeyDown() {
    SceneEnterController::getInstance()->dialogEnterMapScene(this->getUILayer());
    return true;
}

template <class Base>
bool Station<Base>::buttonClick(Widget* sender, TouchPhase phase) {
    if (phase == TouchPhase::Ended && sender && sender->getName() == "btn_next") {
        TQAudioUtil::getInstance()->playEffect("sound/ui/public/button_common.mp3");
    }
    return true;
}

template <class Base>
void Station<Base>::initUI() {
    buttonLayer = UIButtonLayer::create(kButtonLayout, true);
    this->addToUILayer(buttonLayer);
}

template <class Base>
void Station<Base>::initTool(const StripSetup& setup, ToolManager::Hook onClick) {
    ToolManager& manager = *ToolManager::getInstance();
    // The manager is shared between stations, so what the last one left is cleared before this one
    // registers; clearing later would wipe the new hook.
    manager.clear(true);
    manager.clearToolfnCall();
    manager.registerManager(this->getContentLayer(), kToolManagerZ);
    // The manager can outlast the station, so the hook is tied to the station's life.
    manager.setToolClickCallback(whileAlive(this, std::move(onClick)));

    ToolPageControl* strip = this->loadTools(setup.table, kStripHeight, setup.marginBottom);
    if (!strip) return;
    strip->setIgnoreAnchorForPosition(false);
    // The anchor is the middle of the foot, the point that `kStripPlace` describes.
    strip->setAnchor({0.5f, 0});
    TQVisibleRect::setPosition(strip, kStripPlace.x, kStripPlace.y, TQVisibleRect::kDesign,
                               TQVisibleRect::kBottom);
    if (Node* layout = this->getRootNode()) {
        layout->addChild(strip);
    } else {
        this->addToUILayer(strip);
    }
    strip->setPage(setup.startPage);
    strip->setIndicate("studio_ui/public/point_2.png", "studio_ui/public/point_1.png");
}

template <class Base>
Tool* Station<Base>::toolAt(ToolPlace place) const {
    return this->toolStrip_ ? this->toolStrip_->getTool(place.page, place.index) : nullptr;
}

template <class Base>
bool Station<Base>::isAtAny(const Tool* tool, std::initializer_list<ToolPlace> places) const {
    // `isAt` turns a null tool away, so it doesn't match a place that is empty and gives null as
    // well.
    return std::ranges::any_of(places, [&](ToolPlace place) { return isAt(tool, place); });
}

template <class Base>
void Station<Base>::playModelSoundByRandom(const std::vector<std::string>& paths) {
    // A request made while the guard is up is dropped, not queued.
    if (voiceGuard) return;
    voiceGuard = true;
    TQAudioUtil::getInstance()->playRandomVoice(paths, Voice::Praise);
    // Run on the station itself, so the callback's `this` goes no further than the station does.
    this->run(after(kVoiceSeconds, [this] { voiceGuard = false; }));
}

template <class Base>
void Station<Base>::playEffect(const std::string& path, float seconds) {
    behindEffectGuard(seconds, [&] { TQAudioUtil::getInstance()->playEffect(path); });
}

template <class Base>
void Station<Base>::playPraise(const std::string& path, float seconds) {
    behindEffectGuard(seconds, [&] { TQAudioUtil::getInstance()->playVoice(path, Voice::Praise); });
}

template <class Base>
void Station<Base>::behindEffectGuard(float seconds, const std::function<void()>& play) {
    // The call that played sets the wait: after one with 2 s, a call at 1 s is dropped without
    // making the wait longer.
    if (!effectReady) return;
    effectReady = false;
    // Called before this returns and not kept, which is why the callers may capture their
    // arguments by reference.
    play();
    this->run(after(seconds, [this] { effectReady = true; }));
}

template <class Base>
void Station<Base>::leaveSoon(float seconds, Entry entry) {
    TQAudioUtil::getInstance()->playEffect("sound/ui/button_next.mp3");
    // The lambda holds only the member pointer, and finds the controller when the delay is over.
    this->run(after(seconds, [entry] { (SceneEnterController::getInstance()->*entry)(); }));
}

template <class Base>
void Station<Base>::onExit() {
    Base::onExit();
    AdsManager::getInstance()->removeAds(AdsManager::kBanner);
}

// The bodies are in this source file, so a station on another base needs its own line here, or it
// won't link.
template class Station<MakeUpLayer>;
template class Station<SpaLayer>;
