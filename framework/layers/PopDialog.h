#pragma once

#include <functional>
#include <string>

#include "framework/layers/StudioLayer.h"

/// The confirm dialog. Only one is open at a time.
class PopDialog : public StudioLayer {
public:
    using Callback = std::function<void()>;

    // The questions, each named after its picture in the layout.
    static constexpr const char* kAskQuit = "title";
    static constexpr const char* kAskMap = "title1";
    static constexpr const char* kAskHome = "title2";

    /// Opens the dialog out of the centre of `origin` (null: of the screen), unless one is open.
    /// Either callback may be empty, clear the dialog or change the scene.
    static void showInNode(engine::Node* parent, const std::string& key, Callback onYes,
                           engine::Node* origin = nullptr, Callback onNo = {},
                           const std::string& layout = {});
    /// Removes the open dialog, if any, without running a callback.
    static void clearDialog();
    /// The open dialog, or null.
    static PopDialog* getOpenDialog();

    bool onBackKeyDown() override { return false; }

protected:
    void onExit() override;
    void onButtonClick(engine::Widget* sender, engine::TouchPhase phase) override;

private:
    /// False when the layout has no button by which to decline.
    bool ask(const std::string& key);
    void popOutOf(engine::Vec2 worldPoint);
    void answer(const Callback& callback);

    Callback onYes_;
    Callback onNo_;
};
