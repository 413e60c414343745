#include "Classes/component/helper/BannerVisibiltyService.h"

#include "engine/scene/ColorLayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "framework/services/AdsManager.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class BannerVisibiltyServiceTest : public EngineTest {
protected:
    BannerVisibiltyServiceTest() {
        BannerVisibiltyService::getInstance()->registerNodeClassWithOutBanner(
            {typeid(ColorLayer).name()});
        BannerVisibiltyService::getInstance()->start();
    }

    bool isBannerVisibleAfterAPass() {
        wait(0.06f);
        return AdsManager::getInstance()->isVisible(AdsManager::kBanner);
    }
};

TEST_F(BannerVisibiltyServiceTest, HidesTheBannerWhileItCanReachARegisteredNode) {
    EXPECT_EQ(countLogged(std::string("_print : nodeWithOutBanner:") + typeid(ColorLayer).name()),
              1);
    for (Node* holder : std::vector<Node*>{Node::create(), Button::create(), Panel::create()})
        show(holder)->addChild(ColorLayer::create(kRed));
    EXPECT_TRUE(isBannerVisibleAfterAPass());

    Layer* layer = show(Layer::create());
    layer->addChild(ColorLayer::create(kRed));
    show(Layer::create());
    EXPECT_FALSE(isBannerVisibleAfterAPass());

    layer->removeFromParent();
    EXPECT_TRUE(isBannerVisibleAfterAPass());
}

TEST_F(BannerVisibiltyServiceTest, StopEndsThePassesAndPurgeForgetsTheClasses) {
    show(ColorLayer::create(kRed));
    BannerVisibiltyService::getInstance()->stop();
    EXPECT_TRUE(isBannerVisibleAfterAPass());
    BannerVisibiltyService::getInstance()->start();
    EXPECT_FALSE(isBannerVisibleAfterAPass());

    BannerVisibiltyService::purge();
    BannerVisibiltyService::getInstance()->start();
    EXPECT_TRUE(isBannerVisibleAfterAPass());
}

}  // namespace
