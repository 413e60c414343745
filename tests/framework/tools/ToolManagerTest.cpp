/*
 * Drives tools on a paged strip with simulated fingers and checks the order in which effects,
 * logic and station hooks are called. A press runs the Before effect; then a short move ends in a
 * click, a longer one or a hold starts the use, and a sideways one can turn the page. The logic,
 * the effects and the hooks write to one list of notes, so their order among each other shows.
 * takeNotes() empties that list, which separates the steps of a test.
 */
#include <gmock/gmock.h>

#include "engine/audio/Audio.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "framework/tools/Effect.h"
#include "tests/support/ToolTest.h"

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

void note(const std::string& text) {
    ToolTest::notes.push_back(text);
}

class NotingLogic : public OperateLogic {
public:
    RUNTIME_CLASS(NotingLogic);

    void touchDown(Vec2 point) override {
        OperateLogic::touchDown(point);
        note(format("down %g %g", point.x, point.y));
    }
    void touchMove(Vec2 from, Vec2 to) override {
        note(format("move %g %g to %g %g", from.x, from.y, to.x, to.y));
    }
    // Like some of the game's logics, it leaves its loop sounding.
    void touchEnd(Vec2) override { note("end"); }
    void touchClick(Vec2) override { note("click"); }
    void clearResults() override { note("cleared"); }
};

// Table cells refer to effects by name: kNoting spells out these four, so a class renamed here
// must be renamed there too.
DECLARE_EFFECT(NoteBefore);
DECLARE_EFFECT(NoteUsing);
DECLARE_EFFECT(NoteAfter);
DECLARE_EFFECT(NoteClick);

void NoteBefore::execute(Tool*, bool activeTouch) {
    note(activeTouch ? "Before, held" : "Before");
}
void NoteUsing::execute(Tool*, bool) {
    note("Using");
}
void NoteAfter::execute(Tool* tool, bool) {
    note("After");
    // The drawn tool goes home at once, without an animation, which lets tests check isAtRest()
    // right after the release.
    tool->getUseSprite()->setPosition(tool->getOriginUse());
}
void NoteClick::execute(Tool*, bool) {
    note("Click");
}

class ToolManagerTest : public ToolTest {
protected:
    const Row kNoting{.effects = "none,NoteBefore,NoteUsing,NoteAfter,NoteClick",
                      .logic = "NotingLogic"};

    void pickUp(Vec2 from = kOnTool) {
        press(from);
        // Fifteen moves of 20 points. The first already exceeds the 10 that a click allows, so
        // from y = 166 the use starts with the finger at 186.
        glideTo(from + Vec2{0, 300}, 15);
    }
    void swipe(Vec2 from, Vec2 by) {
        press(from);
        glideTo(from + by, 10);
        release();
        wait(0.4f);
    }
};

TEST_F(ToolManagerTest, ATapIsAClickUpToTenPoints) {
    open({kNoting});
    press(kOnTool);
    moveTo(kOnTool + Vec2{0, 10});
    release();
    wait(0.5f);
    EXPECT_THAT(takeNotes(), ElementsAre("Before", "click", "hook click", "Click"));
    EXPECT_TRUE(isAtRest(tool()));
}

TEST_F(ToolManagerTest, ADragStartsTheUseAtTheResponsePoint) {
    open({kNoting});
    press(kOnTool);
    // This is 11 points up, one more than a click allows. The response point is 20 left of the
    // finger and 50 above it, so (320, 177) gives (300, 227).
    moveTo({320, 177});
    EXPECT_THAT(takeNotes(), ElementsAre("Before", "down 300 227", "hook begin", "Using"));
    EXPECT_EQ(audio().countLoopingEffects(), 1);
    moveTo({400, 500});
    wait(0.5f);
    release();
    EXPECT_THAT(takeNotes(),
                ElementsAre("move 300 227 to 380 550", "hook move", "end", "After", "hook end"));
    EXPECT_TRUE(isAtRest(tool()));
}

TEST_F(ToolManagerTest, HoldingStartsTheUseAndThenNothingIsASwipe) {
    open({kNoting, {.page = 2}});
    press(kOnTool);
    wait(0.25f);
    EXPECT_THAT(takeNotes(), ElementsAre("Before"));
    // The hold takes effect between 0.25 and 0.3 seconds. After that, even 220 points sideways
    // move the tool and not the page.
    wait(0.05f);
    EXPECT_THAT(takeNotes(), ElementsAre("down 300 216", "Using", "hook begin"));
    glideTo({100, 166}, 10);
    EXPECT_TRUE(isNear(placeOf(tool()), {100, 166}));
    release();
    EXPECT_EQ(station->strip().getPage(), 1);
}

TEST_F(ToolManagerTest, ARefusalWaitsOnTheStripButNotElsewhere) {
    open({kNoting, {.page = 2}});
    station->refuses = true;
    press(kOnTool);
    wait(0.5f);
    EXPECT_THAT(takeNotes(), IsEmpty());
    // Holding on the strip brought no refusal, as the finger could still turn the page. Rising off
    // it asks for the tool, and that is refused.
    glideTo({320, 400}, 5);
    release();
    EXPECT_THAT(takeNotes(), ElementsAre("hook refused", "After"));
    tap(kOnTool);
    EXPECT_THAT(takeNotes(), ElementsAre("hook refused", "After"));

    manager().enterActive(&tool());
    // The tool is already active and the finger is off the strip, so the refusal comes with the
    // press itself.
    press({320, 600});
    EXPECT_THAT(takeNotes(), ElementsAre("hook refused", "After"));
    release();
    swipe(kOnTool, {-200, 0});
    EXPECT_THAT(takeNotes(), ElementsAre("end", "After", "page 2", "cleared"));
}

TEST_F(ToolManagerTest, AHookCanTakeTheToolFromTheFinger) {
    open({kNoting});
    // The hook ends the use in the middle of its start. Using must then not run, and the later
    // release adds neither a second end nor an end hook.
    station->onToolBegin = [] { manager().toolExitUse(); };
    pickUp();
    release();
    EXPECT_THAT(takeNotes(), ElementsAre("Before", "down 300 236", "hook begin", "end", "After"));
    EXPECT_TRUE(isAtRest(tool()));
}

TEST_F(ToolManagerTest, ACancelEndsLikeAUseButWorksOnlyIfTheUseBegan) {
    open({kNoting});
    press(kOnTool);
    cancel();
    wait(0.5f);
    // No use had begun, so the logic hears no end, but the After effect and the end hook still
    // run.
    EXPECT_THAT(takeNotes(), ElementsAre("Before", "After", "hook end"));
    pickUp();
    takeNotes();
    cancel();
    EXPECT_THAT(takeNotes(), ElementsAre("end", "After", "hook end"));
    EXPECT_TRUE(isAtRest(tool()));
}

TEST_F(ToolManagerTest, AHeldToolGetsStrayTouchesUntilItOrAnotherIsTouched) {
    // With these effects the tool stays out and active after the release, unlike one with kNoting.
    const Row held{.effects = "none,NoteBefore,UsingShadow,AfterShadow,none"};
    open({held, {}});
    const Vec2 first{160, 166};
    const auto hold = [&] {
        swipe(first, {0, 300});
        ASSERT_TRUE(manager().isActive(&tool()));
        takeNotes();
    };
    hold();
    swipe({500, 700}, {50, 50});
    EXPECT_EQ(takeNotes().at(0), "Before, held");
    EXPECT_TRUE(isNear(placeOf(tool()), {550, 750}));

    // Touching the held tool's own place or its neighbour puts the held tool away. The round ends
    // by taking it out again, so the second place also starts from a held tool.
    for (const Vec2 place : {first, Vec2{480, 166}}) {
        swipe(place, {0, 100});
        EXPECT_FALSE(manager().isActive(&tool()));
        EXPECT_FALSE(tool().getUseSprite()->isVisible());
        hold();
    }
}

TEST_F(ToolManagerTest, TheToolKeepsUpWithTheFingerAndIsDrawnAboveAll) {
    open({{}});
    const Vec2 gap{30, 20};
    press(kOnTool - gap);
    float lastGap = 100;
    // The finger starts 30 left of the tool's centre and 20 below it. The gap may shrink from move
    // to move but not widen beyond rounding, and it must be closed by the last move, at y = 826.
    for (Vec2 finger = kOnTool - gap; finger.y < 800;) {
        moveTo(finger += {0, 40});
        const float distance = (placeOf(tool()) - finger).length();
        EXPECT_LE(distance, lastGap + 0.01f);
        lastGap = distance;
    }
    EXPECT_NEAR(lastGap, 0, 0.01f);
    show(ColorLayer::create(kBlue), 1000);
    EXPECT_EQ(pixelAt(placeOf(tool())), kGreen);
    release();
    EXPECT_EQ(pixelAt(placeOf(tool())), kBlue);
}

TEST_F(ToolManagerTest, BlankHiddenAndLockedThingsTakeNoTouch) {
    open({{}, {}});
    press({330, 166});
    EXPECT_EQ(manager().getCurrentTool(), nullptr) << "only the blank pictures reach here";
    release();
    tap({480, 166});
    // The tap before this leaves the second tool locked for a while, and the next tap on it must
    // fall within that time.
    ASSERT_TRUE(tool(1, 2).isActionLock());
    tool(1, 1).setVisible(false);
    takeNotes();
    tap({480, 166});
    tap({160, 166});
    EXPECT_THAT(takeNotes(), IsEmpty());
}

TEST_F(ToolManagerTest, SwipesTurnPagesFromAToolOrFromBareStrip) {
    open({{}, {.page = 2}, {.page = 7}});
    struct Case {
        Vec2 from, by;
        int page;
    };
    // The cases build on one another, as a swipe starts from the page where the last one stopped.
    // Page 7 of the table becomes the third page. Moving 25 points is too short to turn, and a
    // stroke that rises 400 while going 90 sideways turns nothing. Swipes beyond either end spring
    // back without a page note.
    for (const auto& [from, by, page] : std::vector<Case>{{kOnTool, {200, 0}, 1},
                                                          {kOnTool, {-25, 0}, 1},
                                                          {kOnTool, {-250, 25}, 2},
                                                          {{600, 250}, {-100, 0}, 3},
                                                          {{600, 250}, {-300, 0}, 3},
                                                          {{40, 120}, {100, -20}, 2},
                                                          {{600, 250}, {-90, 400}, 2}}) {
        swipe(from, by);
        EXPECT_EQ(station->strip().getPage(), page) << from << by;
        EXPECT_TRUE(isNear(placeOf(tool(page)), kOnTool));
        EXPECT_TRUE(isAtRest(tool(page)));
    }
    EXPECT_THAT(takeNotes(), ElementsAre("page 2", "page 3", "page 2"));
}

TEST_F(ToolManagerTest, ASwipeThatRisesTakesTheToolAfterAll) {
    // A long swipe rises no further than a short one before it hands the finger back.
    for (const float sideways : {90.0f, 220.0f}) {
        SCOPED_TRACE(sideways);
        open({{}, {.page = 2}});
        const Vec2 turned = kOnTool - Vec2{sideways, 0};
        press(kOnTool);
        glideTo(turned, 10);
        // The wait is longer than a resting finger needs to start the use, but a swipe under way
        // does not become one by waiting.
        wait(0.5f);
        EXPECT_FALSE(manager().isInUse());
        glideTo(turned + Vec2{0, 34}, 2);
        EXPECT_TRUE(manager().isInUse());
        wait(0.5f);
        EXPECT_TRUE(isNear(placeOf(tool()), turned + Vec2{0, 34}))
            << "the strip has slid back beneath it";
        release();
        wait(0.4f);
        EXPECT_TRUE(isNear(placeOf(tool()), kOnTool));
    }
}

TEST_F(ToolManagerTest, ALockedStripTakesNoTouchAndATimedScrollIsNoPageChange) {
    open({{}, {.page = 2}});
    ToolPageControl& strip = station->strip();
    // With two pages, 6 ends on page 2. From there a rightward swipe would turn back to page 1 if
    // the strip were not locked.
    strip.setPage(6);
    strip.setTouchLock(true);
    swipe(kOnTool, {200, 0});
    swipe(kOnTool, {0, 200});
    EXPECT_EQ(strip.getPage(), 2);

    // The touch lock does not stop scrolling from code. The callback comes when the time is up,
    // with no page hook beside it; for a page that does not exist it is not called at all.
    strip.scrollToPage(3, 0, [](int) { note("no such page"); });
    strip.scrollToPage(1, 0.5f, [](int page) { note(format("arrived at %d", page)); });
    wait(0.45f);
    EXPECT_THAT(takeNotes(), IsEmpty());
    wait(0.05f);
    EXPECT_THAT(takeNotes(), ElementsAre("arrived at 1"));
    EXPECT_TRUE(isNear(placeOf(tool()), kOnTool));
}

TEST_F(ToolManagerTest, NothingThatHappensDuringAStrokeLeavesTheToolStuck) {
    const std::vector<std::function<void()>> mishaps = {
        [&] {
            press({480, 166}, 1);
            glideTo({100, 166}, 10, 1);
            release(1);
            EXPECT_EQ(manager().getCurrentTool(), &tool());
            EXPECT_EQ(station->strip().getPage(), 1);
        },
        [&] { EXPECT_FALSE(manager().playEffect(&tool(), ToolPhase::Click, true)); },
        [&] { tool().setActionLock(true); },
        [&] { station->strip().scrollToPage(2, 0.2f); },
        [&] { director().stopAnimation(), director().startAnimation(); },
        [&] { manager().clear(false); },
    };
    for (const auto& mishap : mishaps) {
        SCOPED_TRACE(&mishap - mishaps.data());
        open({{}, {}, {.page = 2}});
        pickUp({160, 166});
        mishap();
        // The finger moves on and lifts as if nothing had happened, so its events may find the
        // tool already put away. The neighbour is checked too, because the second finger pressed
        // it in the first mishap.
        glideTo({300, 600}, 3);
        release();
        wait(0.4f);
        EXPECT_TRUE(isAtRest(tool(1, 1)));
        EXPECT_TRUE(isAtRest(tool(1, 2)));
    }
}

TEST_F(ToolManagerTest, ASwipeLeavesTheStrokeOfAnotherFingerAlone) {
    open({kNoting, {.page = 2}});
    // Finger 1 begins a swipe on bare strip before finger 0 takes the active tool. Lifting finger
    // 1 must end the swipe alone.
    press({40, 166}, 1);
    glideTo({70, 166}, 3, 1);
    manager().enterActive(&tool());
    pickUp({320, 500});
    release(1);
    EXPECT_TRUE(manager().isInUse());
    takeNotes();
    release();
    EXPECT_THAT(takeNotes(), ElementsAre("end", "After", "hook end"));
}

TEST_F(ToolManagerTest, NothingReachesAStationThatIsGone) {
    for (const bool inUse : {false, true}) {
        open({kNoting});
        // The weak pointer shows that the tool dies with its scene. The strong one keeps the logic
        // alive beyond it, so that its link to the node can be seen to be cleared.
        const Weak<Tool> oldTool = &tool();
        const Ref<OperateLogic> logic = tool().getLogic();
        inUse ? pickUp() : press(kOnTool);
        director().replaceScene(Scene::create());
        step(2);
        EXPECT_FALSE(station);
        EXPECT_FALSE(oldTool);
        EXPECT_EQ(logic->getNode(), nullptr);
        EXPECT_EQ(audio().countLoopingEffects(), 0);

        // The next screen takes the manager as it is, stale hooks and all.
        takeNotes();
        manager().registerManager(&scene(), 0);
        Tool* fresh = show(Tool::create("rest.png", "", "use.png"));
        fresh->setPosition(kOnTool);
        manager().registerTool(fresh);
        // This finger went down in the old scene; lifting it must leave the new tool able to take
        // the tap and the stroke that follow.
        release();
        wait(0.5f);
        tap(kOnTool);
        pickUp();
        EXPECT_TRUE(manager().isInUse());
        release();
        postLogicEvent(kLogicDone, {});
        EXPECT_THAT(takeNotes(), IsEmpty());
    }
}

TEST_F(ToolManagerTest, ALogicsTimersStopWithItsStation) {
    open({kNoting});
    // Holding the old scene keeps the tool and its logic alive, so it is leaving the scene that
    // must stop the timer, not their destruction.
    const Ref<Scene> left = &scene();
    scheduler().scheduleOnce(tool().getLogic(), "late", 0.1f, [](float) { note("late"); });
    director().replaceScene(Scene::create());
    wait(0.5f);
    EXPECT_THAT(takeNotes(), IsEmpty());
}

TEST_F(ToolManagerTest, BadCellsAreLoggedAndTheToolsKeepTheirPlaces) {
    // Rows are counted from the first one below the header, so "swapped" is row 4. The five rows
    // give four tools, all on page 1, even where the page is no number or is not given.
    openTable(
        "\xEF\xBB\xBFtag,defaultImg,useImg,page,usingEffect,logic,dragPoint\r\n"
        "\"good, quoted\",rest.png,use.png,1,UsingShadow_8_e,OperateLogic,\"{0.25, 1}\"\r\n"
        "unpictured,,use.png,1,none,none,\r\n"
        "lost,gone.png,use.png,1,Unheard,Unknown,\"{1,x}\"\r\n"
        "swapped,rest.png,use.png,many,OperateLogic,UsingShadow,\r\n"
        "short,rest.png\r\n");
    for (const char* complaint :
         {"tools.csv has no column selectImg", "normal image shold not be nullptr!", "gone.png",
          R"(tools.csv, row 2: defaultImg "" is no picture)",
          R"(tools.csv, row 3: usingEffect "Unheard" is no effect)",
          R"(tools.csv, row 3: logic "Unknown" is no logic)",
          R"(tools.csv, row 4: usingEffect "OperateLogic" is no effect)",
          R"(tools.csv, row 4: logic "UsingShadow" is no logic)",
          R"(tools.csv, row 3: dragPoint "{1,x}" is no point)",
          R"(tools.csv, row 4: page "many" is no page number)"}) {
        EXPECT_EQ(countLogged(complaint), 1) << complaint;
    }
    EXPECT_EQ(station->strip().getTool("good, quoted"), &tool(1, 1));
    EXPECT_EQ(station->strip().getTool("short"), &tool(1, 4));
    EXPECT_EQ(station->strip().getTool(1, 5), nullptr);
    EXPECT_EQ(tool(1, 1).getUseSprite()->getAnchor(), Vec2(0.25f, 1));
    EXPECT_NE(tool(1, 1).getLogic(), nullptr);
    EXPECT_EQ(tool(1, 3).getLogic(), nullptr);

    // Four tools share 640 points, 160 for each, which puts their centres at 80, 240, 400 and 560.
    // Using them must work even where an effect was not found; the message says that there is no
    // effect named OperateLogic.
    for (const float x : {80, 240, 400, 560}) swipe({x, 166}, {0, 200});
    EXPECT_EQ(countLogged("没有找到名为OperateLogic的效果"), 1);

    openTable("");
    EXPECT_EQ(station->strip().getPageCount(), 0);
    swipe(kOnTool, {-200, 0});
}

class WideToolTest : public ToolTest {
protected:
    WideToolTest() : ToolTest({768, 960}) {}
};

TEST_F(WideToolTest, ToolsShareTheDesignWidthAndOtherPagesStayOffTheScreen) {
    open({{}, {}, {}, {}, {.page = 2}});
    // The screen leaves 64 points on either side of the design width. Pages lie a full screen
    // apart: at 640 the second would begin at 64 + 640 = 704, still in view.
    EXPECT_TRUE(isNear(placeOf(tool(1, 1)), {64 + 80, 166}));
    EXPECT_TRUE(isNear(placeOf(tool(1, 4)), {64 + 560, 166}));
    EXPECT_TRUE(isNear(placeOf(tool(2, 1)), {768 + 384, 166}));
}

}  // namespace
