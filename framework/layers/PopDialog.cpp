/*
 * Opens a confirm dialog, fits its layout to the question and runs one of two callbacks when a
 * button is released. `openDialog` points weakly to the dialog that is up; `showInNode` sets it,
 * and `clearDialog` or `onExit` empties it. An answer runs its callback first and then removes the
 * dialog.
 */
#include "framework/layers/PopDialog.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "framework/layers/PopLayer.h"

using namespace engine;

namespace {

constexpr const char* kDefaultLayout = "ui/popup.csb";
constexpr const char* kYes = "public_btn_yes";
constexpr const char* kNo = "public_btn_no";
constexpr const char* kLeave = "public_btn_leave";
constexpr const char* kStay = "public_btn_stay";
constexpr const char* kCancel = "public_btn_cancel";
constexpr int kDialogZ = 200;
constexpr float kPopSeconds = 0.25f;

Weak<PopDialog> openDialog;

}  // namespace

void PopDialog::showInNode(Node* parent, const std::string& key, Callback onYes, Node* origin,
                           Callback onNo, const std::string& layout) {
    if (!parent || getOpenDialog()) return;
    PopDialog* dialog = pooled(new PopDialog);
    // A dialog that can't be declined would shut the player in for good.
    if (!dialog->initWithCSBFile(layout.empty() ? kDefaultLayout : layout) || !dialog->ask(key)) {
        return;
    }
    dialog->onYes_ = std::move(onYes);
    dialog->onNo_ = std::move(onNo);
    dialog->addToBgLayer(PopLayer::create(PopLayer::kShade));
    openDialog = dialog;
    parent->addChild(dialog, kDialogZ);
    // Comes after `addChild`, because `popOutOf` converts a world point and so needs the dialog in
    // its place under the parent.
    dialog->popOutOf(origin ? origin->getWorldBox().centre()
                            : director().getVisibleSize().centre());
    dialog->getActionTimeLine()->play("in");
}

void PopDialog::clearDialog() {
    // Emptied before the removal, so `openDialog` no longer names a dialog that is on its way out.
    if (PopDialog* dialog = std::exchange(openDialog, nullptr)) dialog->removeFromParent();
}

PopDialog* PopDialog::getOpenDialog() {
    // A dialog that has lost its parent but is still alive doesn't count as open, and so doesn't
    // block a new one.
    return openDialog && openDialog->getParent() ? openDialog.get() : nullptr;
}

void PopDialog::onExit() {
    // Another dialog may have been opened before this one leaves, and its pointer must stay.
    if (openDialog == this) openDialog = nullptr;
    StudioLayer::onExit();
}

bool PopDialog::ask(const std::string& key) {
    const auto show = [this](const char* name, bool visible) {
        if (Node* node = findViewByName(getRootNode(), name)) node->setVisible(visible);
    };
    // The key "title1" shows that picture with the leave and stay buttons, and hides the other two
    // questions and yes and no. An unknown key shows no question, but still leave and stay.
    for (const char* question : {kAskQuit, kAskMap, kAskHome}) show(question, key == question);
    const bool quitting = key == kAskQuit;
    for (const char* button : {kYes, kNo}) show(button, quitting);
    for (const char* button : {kLeave, kStay}) show(button, !quitting);
    const Node* decline = findViewByName<Widget>(getRootNode(), quitting ? kNo : kStay);
    // A button with an empty box couldn't be touched, so it counts as missing. The cancel button
    // isn't considered.
    return decline && !decline->getBoundingBox().isEmpty();
}

void PopDialog::popOutOf(Vec2 worldPoint) {
    Layer* board = getUILayer();
    // The board rests at {}. In a dialog of 800 x 600, a local point of (500, 300) gives a start
    // of (100, 0), from which it moves back while it grows.
    board->setPosition(toLocal(worldPoint) - getContentSize().centre());
    board->setScale(0);
    board->run(together(eased(ease::sineOut, moveTo(kPopSeconds, {})),
                        eased(ease::sineOut, scaleTo(kPopSeconds, 1))));
}

void PopDialog::onButtonClick(Widget* sender, TouchPhase phase) {
    if (phase != TouchPhase::Ended) return;
    const std::string& name = sender->getName();
    if (name == kYes || name == kLeave) {
        // The name alone decides, so yes and leave are the same answer.
        answer(onYes_);
    } else if (name == kNo || name == kStay || name == kCancel) {
        answer(onNo_);
    }
}

void PopDialog::answer(const Callback& callback) {
    if (callback) callback();
    // Not `clearDialog`: the callback may have cleared this dialog and opened another.
    removeFromParent();
}
