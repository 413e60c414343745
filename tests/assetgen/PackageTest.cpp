/*
 * Builds tiny packages in a temporary folder and checks their contents, the counts of what was
 * built or fetched, and the messages of faults. The fixture writes recipes and drawings below
 * assets, build turns them into jobs and runs them, and output and picture lead to the results.
 * Some tests change a source or an option between builds to see what is made again.
 */
#include <gmock/gmock.h>
#include <unistd.h>

#include "assetgen/build/Files.h"
#include "assetgen/build/PackageBuilder.h"
#include "assetgen/picture/ImageFiles.h"
#include "assetgen/recipe/Recipes.h"
#include "assetgen/recipe/Variables.h"

namespace assetgen {
namespace {

namespace fs = std::filesystem;
using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kClear{};

class PackageTest : public testing::Test {
protected:
    // The tests of one process share the folder's name, so what one leaves behind would count as
    // already built in the next.
    ~PackageTest() override { fs::remove_all(root_); }

    void source(const std::string& name, const std::string& text) {
        writeFile(root_ / "assets" / name, text);
    }
    // Each call overwrites the same recipe, so a second call replaces the rules instead of adding
    // to them.
    void recipe(const std::string& rules) { source("a.recipe.json", "[" + rules + "]"); }
    void svg(const std::string& name, const std::string& content) {
        source(name, R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 20 10">)" + content +
                         "</svg>");
    }
    BuildSummary build() { return buildPackage(recipeJobs(root_ / "assets"), options_); }
    fs::path output(const std::string& name) const { return options_.package / name; }
    Image picture(const std::string& name) const { return readPng(output(name)); }

    const fs::path root_ = fs::temp_directory_path() / ("assetgen-" + std::to_string(getpid()));
    // Has to stand after root_, because members are initialised in the order of their declaration.
    BuildOptions options_{.package = root_ / "package"};
};

TEST_F(PackageTest, VariantsCombineListsFromOtherFolders) {
    source("z/z.recipe.json",
           R"([{"define": {"dolls": [{"skin": "${red}"}, {"skin": "#00f"}], "red": "#f00"}}])");
    source("t.txt",
           "${skin:light 1} ${dolls.${doll_index}.skin} ${n:times 1.5:plus 1} ${gap:or none}");
    recipe(R"(// A comment.
        {"each": {"doll": "dolls"}, "use": "doll", "rules": [
            {"text": "*.txt", "to": "${stem}_${doll_index}_${n:pad 2}", "each": {"n": "1..2"}}]})");
    // Two dolls times two values of n make four files. The filters run from left to right: n = 1
    // gives 1 * 1.5 + 1 = 2.5 and n = 2 gives 4. gap has no value and falls back to none.
    EXPECT_EQ(build().built, 4);
    EXPECT_EQ(readFile(output("t_1_01")), "#ffffff #f00 2.5 none");
    EXPECT_EQ(readFile(output("t_2_02")), "#ffffff #00f 4 none");
}

TEST_F(PackageTest, IncludesKeepTheirOwnGradientsAndCanBePickedApart) {
    // Both includes bring in a gradient called paint, each with its own colour, so a shared id
    // would paint the two tiles alike. The rectangle outside the tile uses a variable that nobody
    // sets, which must not matter when only the tile is asked for.
    svg("lib/tile.svg",
        R"svg(<defs><linearGradient id="paint"><stop stop-color="${main}"/></linearGradient>
        <rect id="tile" width="10" height="10" fill="url(#paint)"/></defs>
        <rect width="20" height="10" fill="${never_needed}"/>)svg");
    svg("a.svg", R"svg(<include id="left" href="/lib/tile.svg#tile" main="#f00"/>
        <g transform="translate(10 0)"><include id="right" href="lib/tile.svg#tile" main="#00f"/></g>)svg");
    recipe(
        R"({"svg": "a.svg", "to": "all.png"}, {"svg": "a.svg", "to": "layer.png", "layer": "right.tile"},
        {"svg": "a.svg", "to": "hide.png", "hide": "right"},
        {"svg": "a.svg", "to": "crop.png", "crop": [8, 0, 4, 2], "scale": 2})");
    build();
    const struct {
        const char* name;
        int width;
        Rgba left, right;
    } cases[] = {{"all.png", 20, kRed, kBlue},
                 {"layer.png", 20, kClear, kBlue},
                 {"hide.png", 20, kRed, kClear},
                 {"crop.png", 8, kRed, kBlue}};
    for (const auto& [name, width, left, right] : cases) {
        const Image image = picture(name);
        ASSERT_EQ(image.width, width) << name;
        // The seam between the tiles falls in the middle of each picture: between columns 9 and 10
        // at full width, and between 3 and 4 in the crop, which takes four units from x = 8 at
        // scale 2.
        EXPECT_EQ(image.at(width / 2 - 1, 1), left) << name;
        EXPECT_EQ(image.at(width / 2, 1), right) << name;
    }
}

TEST_F(PackageTest, RebuildsOnlyWhatAChangeReachesAndRemovesWhatIsStale) {
    const auto drawLayers = [&](const std::string& colour) {
        svg("a.svg", R"(<rect id="a" width="20" height="10" fill=")" + colour +
                         R"("/><rect id="b" width="1" height="1"/>)");
    };
    const std::string rules =
        R"({"svg": "frame.svg", "to": "frame.png"}, {"svg": "a.svg", "to": "a.png", "layer": "a"})";
    drawLayers("#f00");
    svg("frame.svg", R"(<image href="package:a.png"/>)");
    recipe(rules + R"(, {"svg": "a.svg", "to": "old/b.png", "layer": "b"})");
    EXPECT_EQ(build().built, 3);
    EXPECT_EQ(build().built, 0);

    drawLayers("#0f0");
    options_.only = "frame";
    // The filter names only the frame, but the frame draws a.png, whose layer has changed, so both
    // are made.
    EXPECT_EQ(build().built, 2);
    EXPECT_EQ(picture("frame.png").at(15, 5), kGreen);
    options_.only = "";
    // old/b.png comes from the changed drawing too, yet its own layer is the same, so it isn't
    // made again.
    EXPECT_EQ(build().built, 0);

    recipe(rules);
    fs::remove(output("a.png"));
    // The deleted picture is made again and the frame is left alone. The output that has lost its
    // rule goes, together with its folder.
    EXPECT_EQ(build().built, 1);
    EXPECT_FALSE(fs::exists(output("old")));
}

TEST_F(PackageTest, ASecondPackageIsFilledFromTheCache) {
    svg("a.svg", R"(<circle r="9" fill="#f00"/>)");
    recipe(R"({"svg": "a.svg", "to": "a.jpg"})");
    options_.cache = root_ / "cache";
    build();
    const std::string first = readFile(output("a.jpg"));
    options_.package = root_ / "second";
    EXPECT_EQ(build().fetched, 1);
    EXPECT_EQ(readFile(output("a.jpg")), first);
}

TEST_F(PackageTest, AtlasRegionsRememberWhereTheyWereDrawn) {
    svg("a.svg", R"(<rect id="arm" x="12" y="3" width="4" height="5" fill="#f00"/>
        <rect id="leg" display="none" x="2" y="2" width="12" height="3" fill="#00f"/>)");
    recipe(R"({"atlas": "a.svg", "to": "s.atlas", "layers": ["arm", "leg"]})");
    build();
    const Json page = Json::parse(readFile(output("s.atlas")))["pages"][0];
    const auto drawnAt = [&](const char* name, int x, int y) {
        const Json& region = page["regions"][name];
        const auto shift = [&](int axis) {
            // Place on the page = place in the drawing + rect - offset. A region packed at x = 2
            // with an offset of 12 has the drawing's column 12 at 2.
            return region["rect"][axis].get<int>() - region["offset"][axis].get<int>();
        };
        return picture(page["image"]).at(x + shift(0), y + shift(1));
    };
    EXPECT_EQ(drawnAt("arm", 12, 3), kRed);
    EXPECT_EQ(drawnAt("arm", 11, 3), kClear);
    // The leg's last column and row. It is packed although the drawing itself hides it.
    EXPECT_EQ(drawnAt("leg", 13, 4), kBlue);
}

TEST_F(PackageTest, FaultsNameTheirSource) {
    const struct {
        const char* content;
        const char* moreRules;
        const char* message;
    } cases[] = {
        {"<g>", "", "line 1"},
        {R"(<g fill="${mian}"/>)", "", "unknown variable \"mian\""},
        {"<filter><feDropShadow/></filter>", "", "feDropShadow"},
        {R"(<use href="#lost"/>)", "", "#lost"},
        {R"(<include href="a.svg"/>)", "", "includes itself"},
        {R"(<image href="package:lost.png"/>)", "", "nothing makes lost.png"},
        {R"(<image href="package:a.png"/>)", "", "its own output"},
        {"", R"(, {"text": "a.svg", "to": "a.png"})", "made twice"},
        {"", R"(, {"text": "a.svg", "to": "../b"})", "no name in the package"},
        {"", R"(, {"svg": "a.svg", "to": "b.png", "layer": "lost"})", "\"lost\""},
        {"", R"(, {"svg": "a.svg", "to": "b.png", "sacle": 2})", "\"sacle\""},
    };
    // Cases without content have a valid, empty drawing, so their fault lies in the added rule.
    // Either way the message has to name a.svg as well as the fault.
    for (const auto& [content, moreRules, message] : cases) {
        svg("a.svg", content);
        recipe(std::string(R"({"svg": "a.svg", "to": "a.png"})") + moreRules);
        EXPECT_THAT([&] { build(); }, ThrowsMessage<std::runtime_error>(
                                          AllOf(HasSubstr("a.svg"), HasSubstr(message))));
    }
}

TEST_F(PackageTest, APaletteStaysCloseAndKeepsClearAndOpaqueExact) {
    Image image(256, 64);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // Red grows with x and alpha with y, reaching 128 in row 16 and 255 from row 32. That
            // is far more than 256 colours, so a palette has to round some, though not the clear
            // and opaque ends of alpha.
            image.at(x, y) = {static_cast<std::uint8_t>(x), 80, 40,
                              static_cast<std::uint8_t>(std::min(255, y * 8))};
        }
    }
    fs::create_directories(root_);
    writePalettePng(image, root_ / "p.png");
    const Image read = readPng(root_ / "p.png");
    for (int x = 0; x < image.width; ++x) {
        ASSERT_EQ(read.at(x, 0).a, 0);
        ASSERT_EQ(read.at(x, 63).a, 255);
        ASSERT_NEAR(read.at(x, 63).r, x, 8);
        ASSERT_NEAR(read.at(x, 16).a, 128, 16);
    }
}

}  // namespace
}  // namespace assetgen
