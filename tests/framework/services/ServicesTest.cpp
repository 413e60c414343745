/*
 * Checks the table reader, the sound switch with its stored setting, and the placing of nodes on a
 * screen wider than the design. Tests write their files first, then compare results with the logs
 * and lists kept by EngineTest. The sound tests share one TQAudioUtil instance, and
 * settings::reload() makes its state come from the disk again.
 */
#include <gmock/gmock.h>

#include "engine/files/FileSystem.h"
#include "engine/files/Settings.h"
#include "engine/scene/Director.h"
#include "framework/services/CSVParse.h"
#include "framework/services/TQAudioUtil.h"
#include "framework/services/TQVisibleRect.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using testing::ElementsAre;

namespace {

using ServicesTest = EngineTest;

TEST_F(ServicesTest, TablesSurviveQuotesLineEndingsAndDamagedRows) {
    writeFile("t.csv",
              "\xEF\xBB\xBFtag,point,note\r\n"
              "a,\"{0.5,1}\",\"say \"\"hi\"\"\"\r\n\r\n"
              "short\n"
              "open,\"{1,2},x\n"
              "last,,end");
    const CSVParse* table = CSVParse::create("t.csv");
    // Row 0 is the header and the blank line is not counted, which gives 5. The open quote ends
    // with its own line, so "last" survives as row 4.
    ASSERT_EQ(table->getRows(), 5);
    EXPECT_EQ(table->getDatas(1, "tag"), "a");
    EXPECT_EQ(table->getDatas(1, "point"), "{0.5,1}");
    EXPECT_EQ(table->getDatas(1, "note"), "say \"hi\"");
    EXPECT_EQ(table->getDatas(2, "note"), "");
    EXPECT_EQ(table->getDatas(4, "note"), "end");
    EXPECT_EQ(table->getDatas(4, "absent"), "");
    EXPECT_EQ(table->getDatas(5, "tag"), "");
    EXPECT_EQ(countLogged("t.csv: row 2 has 1 cells"), 1);
    EXPECT_EQ(countLogged("t.csv: row 3 leaves a quote open"), 1);

    writeFile("empty.csv", "\n");
    writeFile("noise.csv", "a,b\n\x01\x02");
    for (const char* name : {"absent.csv", "empty.csv", "noise.csv"}) {
        EXPECT_EQ(CSVParse::create(name), nullptr);
    }
    EXPECT_THAT(missingFiles, ElementsAre("absent.csv", "empty.csv", "noise.csv"));
}

TEST_F(ServicesTest, TheSoundSwitchSilencesEverythingAndOutlivesTheRun) {
    for (const char* name : {"a.mp3", "b.mp3", "loop.mp3"}) writeSound(name);
    TQAudioUtil& sound = *TQAudioUtil::getInstance();
    sound.playBackGroundMusic("a.mp3");
    sound.playBackGroundMusic("a.mp3");
    sound.playEffect("loop.mp3", true);
    EXPECT_EQ(audio().countLoopingEffects(), 1);

    sound.switchAllAudio();
    EXPECT_EQ(audio().countLoopingEffects(), 0);
    EXPECT_EQ(audio().getMusic(), "");
    EXPECT_EQ(sound.playEffect("loop.mp3"), kNoSound);
    // A request made in silence is remembered: switching back on starts b.mp3, not a.mp3, while
    // the looping effect stays stopped.
    sound.playBackGroundMusic("b.mp3");
    settings::reload();
    EXPECT_FALSE(sound.getAudioState());

    sound.switchAllAudio();
    EXPECT_THAT(sounds, ElementsAre("a.mp3", "loop.mp3", "b.mp3"));
}

TEST_F(ServicesTest, DamagedOrUnwritableSettingsMeanTheDefaults) {
    TQAudioUtil& sound = *TQAudioUtil::getInstance();
    for (const char* damage : {"", "{\"sound\": fal", "[false]", "{\"sound\": 0}"}) {
        files().write(files().getWritablePath() + "settings.json", damage);
        settings::reload();
        EXPECT_TRUE(sound.getAudioState()) << damage;
    }
    // Nothing can be created below /dev/null, so saving fails, but the switch still takes effect
    // in memory.
    files().setWritablePath("/dev/null/data");
    sound.switchAllAudio();
    EXPECT_FALSE(sound.getAudioState());
    EXPECT_EQ(countLogged("Cannot write /dev/null/data/settings.json"), 1);
}

class WideScreenTest : public EngineTest {
protected:
    // The design's 960 points fill the height of 1024, so the width of 768 shows 768 x 960 / 1024
    // = 720 points, 40 more than the design on either side.
    WideScreenTest() : EngineTest({768, 1024}) { TQVisibleRect::setupVisibleRect(640, 960); }
};

TEST_F(WideScreenTest, PlacesFollowTheDesignAreaOrABorder) {
    using Rect = TQVisibleRect;
    EXPECT_EQ(director().getVisibleSize(), (Size{720, 960}));
    EXPECT_EQ(Rect::getPosition(320, 480), Vec2(360, 480));
    EXPECT_EQ(Rect::getPositionAdapted({630, 10}, Rect::kRight, Rect::kBottom), Vec2(710, 10));

    Node* node = Node::create();
    node->setContentSize({100, 40});
    node->setAnchor({0.25f, 0.5f});
    // Margins are measured from the node's box, whatever its anchor: 720 - 10 - 100 = 610 and 960
    // - 10 - 40 = 910.
    Rect::setPosition(node, 10, 10, Rect::kRight, Rect::kTop);
    EXPECT_EQ(node->getBoundingBox().origin, Vec2(610, 910));
    Rect::setPosition(node, 10, 10, Rect::kLeft, Rect::kBottom);
    EXPECT_EQ(node->getBoundingBox().origin, Vec2(10, 10));
}

}  // namespace
