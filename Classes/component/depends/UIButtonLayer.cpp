#include "Classes/component/depends/UIButtonLayer.h"

#include "Classes/component/depends/MoreGames.h"
#include "Classes/frame/SceneEnterController.h"
#include "engine/actions/Actions.h"
#include "framework/services/KVRInternalLibManager.h"
#include "framework/services/KVRMoreGameButton.h"
#include "framework/services/TQAudioUtil.h"

using namespace engine;

namespace {

constexpr const char* kHomeButton = "public_btn_home";
constexpr const char* kMapButton = "public_btn_map";
constexpr const char* kRateButton = "public_btn_rate";
constexpr const char* kMoreButton = "public_btn_more";
constexpr const char* kSoundSwitch = "public_btn_music";
constexpr const char* kListSwitch = "public_btn_list";

constexpr Vec2 kMoreGamesShift{0, -2};
constexpr float kEnterSeconds = 0.6f;

}  // namespace

UIButtonLayer* UIButtonLayer::create(const std::string& file, bool flag) {
    return createPooled<UIButtonLayer>(file, flag);
}

bool UIButtonLayer::init(const std::string& file, bool /*flag*/) {
    if (!initWithCSBFile(file)) return false;
    addMoreGamesButton();
    select(kSoundSwitch, !TQAudioUtil::getInstance()->getAudioState());
    return true;
}

void UIButtonLayer::addMoreGamesButton() {
    auto* holder = findViewByName<Button>(getRootNode(), kMoreButton);
    if (!holder) return;
    auto* button = KVRMoreGameButton::create(true);
    button->setClickCall(showMoreGames);
    button->setPosition(holder->getContentSize().centre() + kMoreGamesShift);
    holder->addChild(button);
}

void UIButtonLayer::select(const char* checkBox, bool selected) {
    if (auto* box = findViewByName<CheckBox>(getRootNode(), checkBox)) box->setSelected(selected);
}

void UIButtonLayer::setMapBtnVisable(bool visible) {
    if (Node* button = findViewByName(getRootNode(), kMapButton)) button->setVisible(visible);
}

void UIButtonLayer::playUIAction(const std::string& name, bool loop) {
    getActionTimeLine()->play(name, loop);
}

void UIButtonLayer::playEnterAction() {
    playUIAction("in", false);
    run(after(kEnterSeconds, [this] { closeSetting(); }));
}

void UIButtonLayer::openSetting() {
    playUIAction("open", false);
    if (settingOpenCallback) settingOpenCallback();
    settingOpen_ = true;
}

void UIButtonLayer::closeSetting() {
    select(kListSwitch, false);
    playUIAction("close", false);
    settingOpen_ = false;
}

void UIButtonLayer::onButtonClick(Widget* sender, TouchPhase phase) {
    if (phase != TouchPhase::Ended) return;
    const std::string& name = sender->getName();
    if (name == kHomeButton) {
        SceneEnterController::getInstance()->dialogEnterHomeScene(sender);
    } else if (name == kMapButton) {
        SceneEnterController::getInstance()->dialogEnterMapScene(nullptr);
    } else if (name == kRateButton) {
        KVRInternalLibManager::getInstance()->rateUs();
    }
    if (const Delegate delegate = delegate_) delegate(sender, phase);
}

void UIButtonLayer::onCheckBoxClick(CheckBox* sender, bool selected) {
    if (sender->getName() == kSoundSwitch) {
        TQAudioUtil::getInstance()->switchAllAudio();
    } else if (sender->getName() == kListSwitch) {
        selected ? openSetting() : closeSetting();
    }
}
