/*
 * Checks that the chooser previews a model on the first tap and takes her on the second, and that
 * entering it resets the look left by an earlier visit.
 */
#include "Classes/frame/GameData.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "tests/support/GameTest.h"

using namespace engine;
using testing::ElementsAre;

namespace {

std::vector<std::string> modelAnimations() {
    std::vector<std::string> names;
    // Reads the animation on track 0 of each skeleton shown; the previewed model is the one at
    // "02".
    for (const auto* model : shownNodes<SkeletonAnimation>())
        names.push_back(model->getAnimation(0));
    return names;
}

class ChooseSceneTest : public GameTest {};

TEST_F(ChooseSceneTest, AFirstTapPreviewsAModelAndASecondTakesHer) {
    play("enter ChooseScene\n tap @area_2\n tap @area_3\n wait 0.1");
    EXPECT_FALSE(findShownNamed("model_2"));
    EXPECT_TRUE(findShownNamed("model_3"));
    EXPECT_THAT(modelAnimations(), ElementsAre("01", "01", "02", "01"));

    // The last touch starts on the previewed model but slides off before it is let go, so it does
    // not take her and the id stays 0.
    play("wait 2.5\n tap @area_2\n down @area_2\n move 320 900\n up");
    EXPECT_THAT(heard("sound"),
                ElementsAre("homepage/title.mp3", "homepage/model2.mp3", "homepage/model2.mp3"));
    EXPECT_EQ(GameData::getInstance()->getModelId(), 0);

    play("back\n wait 1\n tap @public_btn_stay\n tap @area_2\n until MapScene");
    EXPECT_EQ(GameData::getInstance()->getModelId(), 2);
}

TEST_F(ChooseSceneTest, EveryVisitStartsAFreshMakeover) {
    GameData* data = GameData::getInstance();
    // Leaves traces of an earlier makeover, so that the defaults below can only come from entering
    // the scene.
    data->setModelId(3);
    data->setStyleData("mix", "chushi_1_3", 5, 2, 1);
    data->setDecoratePath("crown.png");
    play("enter ChooseScene");
    EXPECT_EQ(data->getModelId(), 0);
    EXPECT_EQ(data->getStyleDataMap().at("chushi_1_3").kind, "pure");
    EXPECT_EQ(data->getDecoratePath(), "");
}

}  // namespace
