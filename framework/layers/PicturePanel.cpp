#include "framework/layers/PicturePanel.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "framework/layers/PopLayer.h"
#include "framework/services/ServicePanel.h"

using namespace engine;

namespace {

constexpr const char* kPanelName = "picture_panel";
/// Above the confirm dialog.
constexpr int kPanelZ = 300;
constexpr float kPopSeconds = 0.3f;

/// The services' panels are these, from the moment the program is loaded.
[[maybe_unused]] const bool kShowsServicePanels =
    (setServicePanelShower(&PicturePanel::show), true);

}  // namespace

void PicturePanel::show(const std::string& picture) {
    Scene* scene = director().getRunningScene();
    Sprite* sprite = Sprite::create(picture);
    PicturePanel* panel = createPooled<PicturePanel>();
    if (!scene || !sprite || !panel) return;

    PopLayer* shade = PopLayer::create(PopLayer::kShade);
    shade->setTapCallback([panel, sprite] {
        // While it is still popping up, a tap is the second half of a double tap on its button.
        if (!sprite->hasActions()) panel->removeFromParent();
    });
    panel->addToBgLayer(shade);
    sprite->setPosition(panel->getContentSize().centre());
    sprite->setScale(0);
    sprite->run(eased(ease::backOut, scaleTo(kPopSeconds, 1)));
    panel->addToUILayer(sprite);
    panel->setName(kPanelName);
    scene->removeChild(scene->getChildByName(kPanelName));
    scene->addChild(panel, kPanelZ);
}

bool PicturePanel::onBackKeyDown() {
    removeFromParent();
    return true;
}
