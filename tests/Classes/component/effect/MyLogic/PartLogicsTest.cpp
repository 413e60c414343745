#include "engine/particles/ParticleSystem.h"
#include "tests/Classes/component/effect/MyLogic/LogicTest.h"

using namespace engine;

namespace {

/// Two spots of 100 by 100 that overlap at (350, 480), and a hidden star for the first.
class PartLogicsTest : public LogicTest {
protected:
    static constexpr Vec2 kOnBoth{350, 480};
    static constexpr Vec2 kOnSecond{400, 480};
    static constexpr Vec2 kOnNone{400, 300};

    PartLogicsTest() {
        showModel(R"({"name": "spot_2", "position": [60, 0], "displays": ["red.png"]},
                     {"name": "spot_1", "displays": ["red.png"]},
                     {"name": "star_1", "opacity": 0, "displays": ["blue.png"]})");
    }

    /// From beside the parts, over both, onto the second, where the finger lifts after one more
    /// move.
    void sweep(Tool* tool) {
        tool->getUseSprite()->setVisible(true);
        beginUse(tool, kOnNone);
        for (const Vec2 point :
             {kOnBoth, kOnBoth + Vec2{1, 0}, kOnSecond, kOnSecond + Vec2{1, 0}}) {
            moveTo(point);
        }
        release();
    }
    int countEmitters() const {
        return static_cast<int>(std::ranges::count_if(
            layer->getChildren(), [](Node* node) { return dynamic_cast<ParticleSystem*>(node); }));
    }
};

TEST_F(PartLogicsTest, EachLogicReportsAndHidesInItsOwnWay) {
    struct Case {
        const char* logic;
        const char* parts;
        bool hides;
        Reports reports;
    };
    const Reports everyMove{"done spot_1", "done spot_1", "done spot_2"};
    const Case cases[] = {
        {"MyLogic_e6", "spot", true, everyMove},
        {"MyLogic_6_ext", "spot", true, everyMove},
        {"Logic_6_visiable", "spot", true, everyMove},
        {"Logic_5", "spot", false, everyMove},
        {"MyLogic_3", "{spot_2,spot,spot_1}", false, everyMove},
        {"MyLogic_3", "spot_1", false, {}},
        {"MyLogic_2_ext", "{spot}", true, {"done spot_1", "done spot_2"}},
        {"Logic_7",
         "spot",
         false,
         {"move spot_1", "move spot_1", "move spot_2", "move spot_2", "done spot_2"}},
    };
    for (const auto& [logic, parts, hides, reports] : cases) {
        model->getBone("spot_1")->setOpacity(kOpaque);
        sweep(addTool(logic, {.boneName = parts}));
        EXPECT_EQ(takeReports(), reports) << logic;
        EXPECT_EQ(opacityOf("spot_1"), hides ? 0 : 255) << logic;
    }
}

TEST_F(PartLogicsTest, AToolWithoutAVisibleUseSpriteIsIgnoredByTheLogicThatAsksForOne) {
    stroke(addTool("Logic_6_visiable", {.boneName = "spot"}), kOnBoth);
    EXPECT_EQ(takeReports(), Reports{});
}

TEST_F(PartLogicsTest, AHiddenPartsCompanionFlashesUp) {
    sweep(addTool("MyLogic_2_ext", {.boneName = "{spot,star}"}));
    wait(0.9f);
    EXPECT_EQ(pixelAt(kOnBoth), kBlue);
    wait(0.7f);
    EXPECT_EQ(pixelAt(kOnBoth), kBare);
}

TEST_F(PartLogicsTest, RubbingFadesAPartInStepsAndNeverWrapsRound) {
    struct Case {
        const char* logic;
        int movesPerStep;
        std::uint8_t start;
        int afterOneStep;
        std::size_t steps;
        int end;
    };
    const Case cases[] = {{"Logic_8", 42, 255, 204, 5, 0},
                          {"Logic_8_s", 22, 255, 204, 5, 0},
                          {"MyLogic_8", 7, 255, 240, 17, 0},
                          {"MyLogic_8_ext", 7, 255, 175, 3, 15},
                          {"MyLogic_8_ext", 7, 140, 60, 2, 0}};
    for (const auto& [logic, movesPerStep, start, afterOneStep, steps, end] : cases) {
        SCOPED_TRACE(logic);
        model->getBone("spot_2")->setOpacity(start);
        Tool* tool = addTool(logic, {.boneName = "spot", .particle = "sparkle.plist"});
        const int trails = countEmitters();
        beginUse(tool, kOnSecond);
        rub(kOnSecond, movesPerStep - 1);
        release();
        stroke(tool, kOnNone);
        EXPECT_EQ(opacityOf("spot_2"), start);
        stroke(tool, kOnSecond);
        EXPECT_EQ(opacityOf("spot_2"), afterOneStep);
        EXPECT_EQ(countEmitters() - trails, logic == std::string("MyLogic_8_ext") ? 0 : 1);

        beginUse(tool, kOnSecond);
        rub(kOnSecond, 250);
        release();
        wait(1.5f);
        EXPECT_EQ(opacityOf("spot_2"), end);
        EXPECT_EQ(takeReports(), Reports(steps, "done spot_2"));
        EXPECT_EQ(countEmitters(), trails);
    }
}

TEST_F(PartLogicsTest, EveryLogicSurvivesAModelThatIsNoArmatureOrIsGone) {
    for (const char* logic :
         {"MyLogic_7",     "MyLogic_7_tool", "MyLogic_7_e",       "MyLogic_6_ext",
          "MyLogic_2_ext", "MyLogic_1",      "MyLogic_5",         "MyLogic_2",
          "MyLogic_3",     "MyLogic_4",      "MyLogic_4_ext",     "MyLogic_4_e",
          "MyLogic_4_ex",  "MyLogic_4_s",    "MyLogic_4_s_alpha", "MyLogic_e1",
          "MyLogic_e4",    "MyLogic_e6",     "MyLogic_11",        "Logic_8_s",
          "MyLogic_8",     "MyLogic_8_ext",  "Logic_6_visiable",  "Mylogic_10_1_eff",
          "LogicEyeMask_1"}) {
        for (const std::string parts : {"spot_1", "{spot_1,spot_2}"}) {
            showModel(R"({"name": "spot_1", "displays": ["red.png"]})");
            const ToolBean data{
                .boneName = parts, .brushPath = "brush.png", .targetPath = "red.png"};
            Tool* tool = addTool(logic, data);
            ASSERT_NE(tool->getLogic(), nullptr) << logic;
            beginUse(tool, kOnBoth);
            model->removeFromParent();
            rub(kOnBoth, 8);
            release();
            tool->getLogic()->clearResults();

            tool->setLogicData({.node = layer, .boneName = parts});
            stroke(tool, kOnBoth);
            tool->removeFromParent();
            step();
        }
    }
}

}  // namespace
