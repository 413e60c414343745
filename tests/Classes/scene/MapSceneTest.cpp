/*
 * Drives the map scene with scripted touches and checks where the map is scrolled, which dialog is
 * open, what was heard and which scene runs. MapTourTest leaves MapScene::_firstIn alone, so its
 * first entry runs the tour, while the other two fixtures set it to true beforehand and get a map
 * that answers touches after a second. A script's steps run in the order written, so each wait
 * decides whether the next tap falls inside or outside an input lock. Clearing happened limits
 * heard() to what comes afterwards.
 */
#include "Classes/scene/MapScene.h"

#include "engine/audio/Audio.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ScrollView.h"
#include "framework/layers/PopDialog.h"
#include "tests/support/GameTest.h"

using namespace engine;
using testing::ElementsAre;

namespace {

// Looks the view up anew on each call, as tests enter the scene more than once. A map must be
// showing, because the result is dereferenced at once.
ScrollView& map() {
    return *findShown<ScrollView>();
}
// An offset of 50 in a range of 200 gives 25. The range must not be zero.
float percentScrolled() {
    return map().getOffset() / map().getRange() * 100;
}

/// Scrolls so that a touch area is as near the middle of the screen as it gets.
void bringIntoView(const std::string& area) {
    // Positive when the area lies right of the middle: with its centre at 500 on a screen 640
    // wide, the offset has to grow by 180.
    const float fromMiddle =
        findShownNamed(area)->getWorldBox().centre().x - director().getVisibleSize().width / 2;
    map().jumpToPercent((map().getOffset() + fromMiddle) / map().getRange() * 100);
}

class MapTourTest : public GameTest {};

TEST_F(MapTourTest, TheFirstVisitToursWithInputLockedAndLaterOnesDoNot) {
    // Both taps fall within the tour. Had either got through, a station sound or the home dialog
    // would show up in the checks below.
    play("enter MapScene\n tap 320 480\n wait 4\n tap @public_btn_home");
    EXPECT_NEAR(percentScrolled(), 50, 3);
    EXPECT_EQ(PopDialog::getOpenDialog(), nullptr);
    play("wait 8.1");
    EXPECT_NEAR(percentScrolled(), 5, 0.01);

    play("enter MapScene\n wait 1");
    EXPECT_FLOAT_EQ(percentScrolled(), 100);
    // Nothing cleared the record, so this covers both visits: one guide sound means that the
    // second entry did not tour and that the early tap on the map opened no station.
    EXPECT_THAT(heard("sound"), ElementsAre("map/map_guide.mp3"));
}

TEST_F(MapTourTest, ADialogOpenedUnderTheLockCanBeAnsweredWhenTheTourEnds) {
    // The back key opens the dialog even under the lock, but the tap on its stay button is
    // swallowed. Some 8.1 seconds after entry the leave button answers.
    play("enter MapScene\n back\n wait 1\n tap @public_btn_stay");
    EXPECT_NE(PopDialog::getOpenDialog(), nullptr);
    play("wait 7.1\n tap @public_btn_leave\n until HomeScene");
}

class MapSceneTest : public GameTest {
protected:
    // The constructor runs before SetUp, so the flag is already set when the scene is entered.
    MapSceneTest() { MapScene::_firstIn = true; }
    void SetUp() override { play("model 1\n enter MapScene\n wait 1"); }
};

TEST_F(MapSceneTest, AStationTapLocksInputAndItsEntryClosesADialogOpenedMeanwhile) {
    happened.clear();
    // The second tap meets the lock that the first one set, hence a single sound below. The back
    // key still works and leaves a dialog open, which the change of scene has to close.
    play("tap @area_2\n tap @area_2\n back\n wait 1.2");
    EXPECT_EQ(runningSceneClass(), "MapScene");
    EXPECT_THAT(heard("sound"), ElementsAre("map/make up.mp3"));
    play("until LoadingScene");
    EXPECT_EQ(PopDialog::getOpenDialog(), nullptr);
}

TEST_F(MapSceneTest, AFingerThatWasDownBeforeAStationTapOpensNoOtherStation) {
    bringIntoView("area_0");
    const Node& wash = *findShownNamed("area_1");
    Finger other = secondFinger();
    // This finger goes down on another station before the tap and is lifted after it. Without the
    // lock its lift would count as a tap on area_1 and add a second sound.
    other.press(wash.toWorld(wash.getContentSize().centre()));
    happened.clear();
    play("tap @area_0");
    other.lift();
    play("wait 1");
    EXPECT_THAT(heard("sound"), ElementsAre("map/hair style.mp3"));
    play("until StyleScene");
}

TEST_F(MapSceneTest, EachFigureNamesItsStationAndOpensIt) {
    const struct {
        std::string area, sound, scene;
    } figures[] = {
        {"area_0", "map/hair style.mp3", "StyleScene"},
        {"area_1", "map/hair wash.mp3", "WashScene"},
        {"area_2", "map/make up.mp3", "MakeUpScene"},
        {"area_3", "map/hair dye.mp3", "ColorScene"},
        {"area_4", "map/hair decoration.mp3", "MixWaterScene"},
    };
    for (const auto& figure : figures) {
        bringIntoView(figure.area);
        happened.clear();
        play("tap @" + figure.area);
        EXPECT_THAT(heard("sound"), ElementsAre(figure.sound));
        // The sound was checked before this line, so nothing heard in the station can mix in.
        // Entering the map again resets the scroll, which is why each round brings its area into
        // view first.
        play("until " + figure.scene + "\n model 1\n enter MapScene");
    }
}

TEST_F(MapSceneTest, TheExitFigureAsksAndStayingLeavesTheMapUsable) {
    bringIntoView("area_5");
    // A drag and a second tap on the same figure follow the answer, so a dialog or lock left
    // behind would show as a wrong offset or a HomeScene that never comes.
    play("tap @area_5\n wait 1\n tap @public_btn_stay\n down 600 100\n move 500 100\n up");
    EXPECT_NEAR(map().getOffset(), 50, 0.1);
    play("tap @area_5\n wait 1\n tap @public_btn_leave\n until HomeScene");
}

TEST_F(MapSceneTest, TheSoundSwitchSilencesEverythingAndTheNextBarShowsIt) {
    EXPECT_FALSE(findShownNamed("public_btn_map"));
    play("tap @public_btn_list\n wait 0.5\n tap @public_btn_music");
    EXPECT_EQ(audio().getMusic(), "");
    happened.clear();
    // Leaves the scene and returns while muted, since entering would otherwise start the music.
    // The new bar has to read the saved setting: a selected box means silence.
    play(
        "tap @public_btn_rate\n wait 0.5\n back\n enter MapScene\n wait 1\n tap @public_btn_list\n "
        "wait 0.5");
    EXPECT_TRUE(heard("sound").empty() && heard("music").empty());
    EXPECT_TRUE(static_cast<CheckBox*>(findShownNamed("public_btn_music"))->isSelected());
    play("tap @public_btn_music");
    EXPECT_THAT(heard("music"), ElementsAre("home/homemap.mp3"));
}

TEST_F(MapSceneTest, AListOpenedWhileTheBarComesInStillOpensOnTheNextTap) {
    // The first tap comes while the bar is still moving in. If it had opened the list unseen, the
    // second tap would close it and the music button would be missing.
    play("enter MapScene\n wait 0.46\n tap @public_btn_list\n wait 1\n tap @public_btn_list");
    EXPECT_TRUE(findShownNamed("public_btn_music"));
}

class MapOnFrameTest : public GameOnFrameTest {
protected:
    MapOnFrameTest() { MapScene::_firstIn = true; }

    static bool isScreenCovered() {
        const Rect screen{{}, director().getVisibleSize()};
        // The first shown sprite in order is taken as the map's picture. An upright rectangle that
        // holds two opposite corners holds the whole screen, and the hair's breadth inward keeps
        // rounding at the edges from deciding.
        const Rect picture = shownNodes<Sprite>().front()->getWorldBox();
        const Vec2 hair{0.01f, 0.01f};
        return picture.contains(hair) && picture.contains(screen.size.at({1, 1}) - hair);
    }
};

TEST_P(MapOnFrameTest, NoEdgeIsBareHoweverTheMapIsPulledOrFlung) {
    play("model 1\n enter MapScene");
    for (const char* pull : {"down 10 10\n move 630 10", "down 630 10\n move 10 10"}) {
        bool wentBeyond = false;
        for (int swipe = 0; swipe < 12; ++swipe) {
            play(pull);
            // Records that the map really was pulled past an end; otherwise the coverage checks
            // could pass without meeting the hard case.
            wentBeyond |= map().isBeyondEnds();
            ASSERT_TRUE(isScreenCovered());
            play("up");
            // The pause grows from 0 to 44 short waits over the twelve swipes, so the next finger
            // catches the map at different stages of its fling and return.
            for (int frame = 0; frame < swipe * 4; ++frame) {
                play("wait 0.01");
                ASSERT_TRUE(isScreenCovered());
            }
        }
        play("wait 1");
        EXPECT_TRUE(wentBeyond);
        EXPECT_FALSE(map().isBeyondEnds());
    }
}

// TEST_P bodies run only when they are instantiated with parameters.
ON_EVERY_FRAME(MapOnFrameTest);

}  // namespace
