/*
 * Plays scripted taps, drags and keys through the hair stations and checks what a player would see
 * and hear. The tests enter a scene, send moves with waits between them, then read the strip, the
 * grid, the sounds or the model. The waits belong to the checks, because a scroll, a slide or a
 * delay has to end before the state is read.
 */
#include "Classes/scene/station/Station.h"

#include "engine/render/TextureCache.h"
#include "framework/layers/PopDialog.h"
#include "tests/support/HairStationTest.h"

using namespace engine;
using testing::Contains;
using testing::ElementsAre;

namespace {

class StationTest : public HairStationTest<GameTest> {
protected:
    /// Whether the grid is visible and its panel has come in.
    static bool gridShows() {
        // A grid whose centre lies at or past the right edge counts as not showing, and so does no
        // grid at all.
        const GridView* grid = findShown<GridView>();
        return grid && grid->getViewRect().centre().x < director().getVisibleSize().width;
    }
};

TEST_F(StationTest, TheStripIsLockedOnItsLastPageUntilItHasScrolledToTheFirst) {
    play("model 1\n enter StyleScene");
    const ToolPageControl& strip = *findShown<ToolPageControl>();
    EXPECT_EQ(strip.getPage(), 3);
    play("tap 533 216\n wait 1.1");
    EXPECT_EQ(strip.getPage(), 1);
    EXPECT_FALSE(strip.isTouchLock());
    EXPECT_THAT(heard("sound"), ElementsAre("sound/hairstyle/hairstyle_guide.mp3"));
    EXPECT_THAT(heard("music"), Contains("hairstyle/hairstyle_bg.mp3"));
    EXPECT_THAT(heard("analytics"), ElementsAre("vivelle_noncore_hairstyle"));
}

TEST_F(StationTest, EachStationDressesTheChosenGirlAndTheFirstUntilOneIsChosen) {
    for (const int chosen : {0, 3}) {
        for (const char* station : {"StyleScene", "ColorScene", "DecorateScene", "MakeUpScene"}) {
            play(format("model %d\n enter %s", chosen, station));
            const auto* body = model().getBone("body")->getDisplayAs<Sprite>();
            ASSERT_NE(body, nullptr) << station;
            // With model 0 the max expects h_model1.png, with model 3 it expects h_model3.png. The
            // check below compares the textures themselves, not their pixels.
            const Texture* girl = textures().load(
                format("animation/hair_style/repalce/h_model%d.png", std::max(chosen, 1)));
            EXPECT_EQ(body->getFrame().texture, girl) << station << " with model " << chosen;
        }
        // Leaving the make-up station ends the makeover, and forgets the girl.
        play("enter MapScene");
    }
}

TEST_F(StationTest, TheGridComesAndGoes) {
    // The rows run in order in one scene and build on each other: the second tap on tool 1 1 hides
    // the grid that the first one opened.
    const struct {
        const char* moves;
        bool shows;
    } steps[] = {
        {"tool 1 1", true},
        {"tool 1 1", false},
        {"grab 1 1\n up", true},
        {"tool 1 2", false},
        // A drag shows a tool's items only the first time.
        {"grab 1 1\n up", false},
        {"tool 2 1", true},
        {"page 3", false},
        {"tool 3 2", true},
        {"grab 3 1\n up", false},
        {"tool 3 2", true},
        {"tap @public_btn_list", false},
    };
    visit("ColorScene");
    for (const auto& step : steps) {
        play(std::string(step.moves) + "\n wait 0.8");
        EXPECT_EQ(gridShows(), step.shows) << "step " << &step - steps << ": " << step.moves;
    }
}

TEST_F(StationTest, AGridShownAgainWhileItsHideIsPendingStays) {
    visit("StyleScene");
    // The last tap comes 0.25 after the one that starts the hide. The final wait outlasts that
    // hide, so one left running would close the grid before the check.
    play("tool 2 2\n wait 0.8\n tap 160 180\n wait 0.25\n tap 480 180\n wait 1");
    EXPECT_TRUE(gridShows());
}

TEST_F(StationTest, VoicesAndGuardedEffectsDoNotOverlap) {
    visit("ColorScene");
    const auto voices = [this] {
        return std::ranges::count_if(heard("sound"), [](const std::string& sound) {
            return sound.starts_with("sound/hairstyle/");
        });
    };
    // Once the guide has spoken: praise doesn't speak over it.
    play("wait 5\n tool 1 1\n item 2\n item 3");
    EXPECT_EQ(voices(), 1);
    play("wait 4\n item 2");
    EXPECT_EQ(voices(), 2);

    // The counts run on from one play to the next: two quick grabs give one sound, and a third
    // after a pause makes two.
    play("grab 1 2\n up\n grab 1 2\n up");
    EXPECT_EQ(timesHeard("hairstyle/Spray.mp3"), 1);
    play("wait 2\n grab 1 2\n up");
    EXPECT_EQ(timesHeard("hairstyle/Spray.mp3"), 2);
}

TEST_F(StationTest, TheBackKeyAsksBeforeLeavingForTheMap) {
    visit("ColorScene");
    play("back\n wait 1\n tap @public_btn_stay\n wait 2");
    EXPECT_EQ(PopDialog::getOpenDialog(), nullptr);
    EXPECT_EQ(runningSceneClass(), "ColorScene");
    play("back\n wait 1\n tap @public_btn_leave\n until MapScene");
}

TEST_F(StationTest, PendingChangesEndWithTheirStation) {
    visit("ColorScene");
    play("tool 1 1\n item 4\n wait 0.6");
    dropOn("1 1", 1);
    play("tap 480 200");
    // A weak handle turns null once the layer is destroyed. That proves the station is gone before
    // the longer wait, in which a change left over from it would still have time to colour the
    // section.
    const Weak<ToolLayer> station = findShown<ToolLayer>();
    director().replaceScene(Scene::create());
    play("wait 0.1");
    ASSERT_EQ(station, nullptr);
    play("wait 1");
    EXPECT_EQ(section(1).color, 0);
}

}  // namespace
