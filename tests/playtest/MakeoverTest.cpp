/*
 * Feeds a script file to the game and compares what the game reported with fixed expectations.
 * playThrough plays the file, checks the order of scenes and analytics events, and hands back the
 * first reported state as parsed JSON for the test to examine. Both scripts must therefore take
 * the same route through the scenes, and differ only in what they choose there.
 */
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/support/GameTest.h"

using nlohmann::json;

namespace {

class MakeoverTest : public GameOnFrameTest {
protected:
    /// Plays one of playtest/scripts and answers the game state that it prints near its end.
    json playThrough(const std::string& name) {
        std::ostringstream script;
        // A file that cannot be opened leaves the script empty, so nothing is played and the scene
        // list below does not match.
        script << std::ifstream(SALON_SCRIPTS_DIR "/" + name).rdbuf();
        play(script.str());

        // heard builds a new list, so erasing from it leaves the recorded events whole. Loading
        // screens are dropped wherever they come, which pins the order of the other scenes only.
        std::vector<std::string> scenes = heard("scene");
        std::erase(scenes, "LoadingScene");
        EXPECT_THAT(scenes,
                    testing::ElementsAre("DefaultScene", "HomeScene", "ChooseScene", "MapScene",
                                         "WashScene", "StyleScene", "ColorScene", "MixWaterScene",
                                         "DecorateScene", "MakeUpScene", "MapScene"));
        EXPECT_THAT(heard("analytics"),
                    testing::ElementsAre("vivelle_noncore_hairwash", "vivelle_noncore_hairstyle",
                                         "vivelle_noncore hairdye",
                                         "vivelle_noncore hairdecoration", "vivelle_core_makeup"));
        return json::parse(heard("state").at(0));
    }
};

TEST_P(MakeoverTest, InSections) {
    const json state = playThrough("makeover.play");
    EXPECT_EQ(state["ModelId"], 2);
    // Compared as parsed values, so key order and spacing do not matter.
    EXPECT_EQ(state["hair"], R"({
        "chushi_1_1": {"kind": "mix", "style": 3, "color": 1, "length": 3},
        "chushi_1_2": {"kind": "pure", "style": 3, "color": 4, "length": 4},
        "chushi_1_3": {"kind": "mix", "style": 3, "color": 1, "length": 3},
        "chushi_1_4": {"kind": "pure", "style": 3, "color": 4, "length": 4},
        "chushi_1_5": {"kind": "mix", "style": 8, "color": 1, "length": 4}})"_json);
    EXPECT_EQ(state["StencilIndex"], 2);
    EXPECT_EQ(state["DecoratePath"], "content/hair_decoration/decorate_1/1.png");
    EXPECT_EQ(state["makeUp"], R"({"contact_lens": 3, "earings": 2, "necklace": 3})"_json);
}

TEST_P(MakeoverTest, WithABraid) {
    const json state = playThrough("makeover-braid.play");
    EXPECT_EQ(state["IsPiece"], false);
    EXPECT_EQ(state["BraidsId"], 1);
    EXPECT_EQ(state["BunInId"], -1);
    EXPECT_EQ(state["ColorPath"], "content/hair_dye/total/braids/mix/1/3.png");
    EXPECT_EQ(state["StencilIndex"], 4);
}

ON_EVERY_FRAME(MakeoverTest);

}  // namespace
