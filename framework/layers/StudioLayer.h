#pragma once

#include <concepts>
#include <string>

#include "engine/ui/CheckBox.h"
#include "engine/ui/Layout.h"
#include "framework/layers/WNLayer.h"

class Backdrop;

/// A screen, or a part of one, that is built from a layout file and hears its buttons and check
/// boxes.
class StudioLayer : public WNLayer {
public:
    static StudioLayer* createWithCSB(const std::string& file);

    /// A layout that can't be loaded is no failure: the layer then has no root.
    virtual bool initWithCSBFile(const std::string& file);
    /// Likewise for a widget tree, which has no timelines.
    virtual bool initWithFile(const std::string& file);

    /// The layout's root, or null.
    engine::Layout* getRootNode() const { return root_; }
    /// Never null: without a layout it has no clips, so that whatever is played ends at once.
    engine::Timeline* getActionTimeLine() const { return timeline_; }
    /// Covers the screen, on the background layer; a later call swaps the picture.
    void setBackground(const std::string& file);

    /// The first descendant of that name and type, or null, as for a null root. A widget gets the
    /// callback, unless that is empty.
    template <class T = engine::Node>
    static T* findViewByName(engine::Node* root, const std::string& name,
                             const engine::Widget::TouchCallback& callback = {}) {
        T* view = root ? root->findDescendant<T>(name) : nullptr;
        if constexpr (std::derived_from<T, engine::Widget>) {
            if (view && callback) view->setTouchCallback(callback);
        }
        return view;
    }

protected:
    /// Hears every touch of the layout's buttons.
    virtual void onButtonClick(engine::Widget* /*sender*/, engine::TouchPhase /*phase*/) {}
    virtual void onCheckBoxClick(engine::CheckBox* /*sender*/, bool /*selected*/) {}

    /// Passes a button's touch on, and on release plays the layout's sound for that button.
    void onClick(engine::Widget* sender, engine::TouchPhase phase);
    void onCBClick(engine::CheckBox* sender, bool selected) { onCheckBoxClick(sender, selected); }

private:
    void setRoot(engine::Layout* layout);

    engine::Ref<engine::Layout> root_;
    engine::Ref<engine::Timeline> timeline_ = engine::make<engine::Timeline>(*this);
    engine::Ref<Backdrop> background_;
};
