/*
 * Puts a loaded layout on the UI layer and routes its controls to the handlers of the class.
 * `setRoot` binds each button to `onClick` and each check box to `onCBClick`. `onClick` passes
 * every phase to `onButtonClick` and then plays the button's own sound on a release.
 */
#include "framework/layers/StudioLayer.h"

#include "engine/scene/Director.h"
#include "engine/ui/AudioNode.h"
#include "engine/ui/Button.h"
#include "framework/layers/Backdrop.h"
#include "framework/services/TQAudioUtil.h"

using namespace engine;

namespace {

constexpr int kRootZ = 100;

}  // namespace

StudioLayer* StudioLayer::createWithCSB(const std::string& file) {
    StudioLayer* layer = pooled(new StudioLayer);
    return layer->initWithCSBFile(file) ? layer : nullptr;
}

// False only when the base fails to start. If the layout comes back null, `setRoot` leaves `root_`
// as it was and the answer is still true.
bool StudioLayer::initWithCSBFile(const std::string& file) {
    if (!WNLayer::init()) return false;
    setRoot(Layout::load(file));
    return true;
}

bool StudioLayer::initWithFile(const std::string& file) {
    if (!WNLayer::init()) return false;
    setRoot(Layout::loadWidgetTree(file));
    return true;
}

void StudioLayer::setRoot(Layout* layout) {
    if (!layout) return;
    root_ = layout;
    timeline_ = layout->getTimeline();
    layout->setContentSize(director().getVisibleSize());
    addToUILayer(layout, kRootZ);
    // Runs once, so controls added to the layout later aren't bound.
    layout->forEachInDrawOrder([this](Node& node) {
        if (auto* button = dynamic_cast<Button*>(&node)) {
            button->setTouchCallback(std::bind_front(&StudioLayer::onClick, this));
        } else if (auto* box = dynamic_cast<CheckBox*>(&node)) {
            box->setChangeCallback(std::bind_front(&StudioLayer::onCBClick, this));
        }
    });
}

void StudioLayer::setBackground(const std::string& file) {
    // Later calls change the picture of the same backdrop, so backdrops don't pile up.
    if (background_) return background_->show(file);
    background_ = Backdrop::create(file);
    addToBgLayer(background_);
}

void StudioLayer::onClick(Widget* sender, TouchPhase phase) {
    onButtonClick(sender, phase);
    if (phase != TouchPhase::Ended) return;
    // A button "ok" plays the file of the audio node "ok_Audio"; without such a node it is silent.
    if (const auto* sound = findViewByName<AudioNode>(root_, sender->getName() + "_Audio")) {
        TQAudioUtil::getInstance()->playEffect(sound->getFile(), false);
    }
}
