/*
 * Gives each JSON reader a file it accepts, then files nested too deeply or holding numbers too
 * large, and expects null and a single report by name. One parameterised test covers the layout,
 * armature, skeleton and atlas readers through a table of `Reader` entries. Separate tests check
 * that nesting just below the limit still loads, and that settings recover from a damaged file.
 */
#include <gmock/gmock.h>

#include <functional>

#include "engine/armature/ArmatureData.h"
#include "engine/files/FileSystem.h"
#include "engine/files/JsonFile.h"
#include "engine/files/Settings.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/ui/Layout.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

/// A file whose first member nests `depth` deep, followed by one more member: copying the first
/// while the second is added walks the whole tree.
std::string nestedFile(int depth, const std::string& opening = R"({"a": )",
                       const std::string& closing = "}") {
    std::string nested;
    for (int level = 0; level < depth; ++level) nested += opening;
    nested += "0";
    for (int level = 0; level < depth; ++level) nested += closing;
    return R"({"first": )" + nested + R"(, "second": 1})";
}

/// Far deeper than a stack takes to copy, with or without the sanitizers.
constexpr int kHostileDepth = 100'000;

struct Reader {
    const char* kind;
    const char* file;
    /// Whether the file gave a result.
    std::function<bool(const std::string&)> load;
    /// A file that it reads, with `%s` for a number.
    const char* sound;
    /// Too large for the number's type, which it would convert with undefined results.
    const char* tooLarge;
};

// GoogleTest finds this by the argument's type, so it must stay in the namespace of `Reader`;
// without it a failure would print the struct's raw bytes.
void PrintTo(const Reader& reader, std::ostream* out) {
    *out << reader.kind;
}

// Each `tooLarge` is valid JSON and fits a double: 3.5e38 and 1e39 exceed the largest float, about
// 3.4e38, and -2147483649 is one below the lowest 32-bit integer.
const Reader kReaders[] = {
    {"Layout", "deep.csb", [](const std::string& file) { return Layout::load(file) != nullptr; },
     R"({"children": [{"type": "node", "z": %s}]})", "3.5e38"},
    {"Armature", "deep.ExportJson",
     [](const std::string& file) { return ArmatureData::load(file) != nullptr; },
     R"({"name": "x", "bones": [{"name": "a", "z": %s}]})", "-2147483649"},
    {"Skeleton", "deep/skeleton.json",
     [](const std::string& file) { return SkeletonData::load(file, "ok.atlas") != nullptr; },
     R"({"origin": [%s, 0], "bones": [{"name": "a"}], "slots": []})", "1e39"},
    {"Atlas", "deep.atlas", [](const std::string& file) { return Atlas::load(file) != nullptr; },
     R"({"scale": %s, "pages": [{"image": "page.png", "regions": {}}]})", "1e39"},
};

class HostileJsonTest : public EngineTest, public testing::WithParamInterface<Reader> {
protected:
    HostileJsonTest() {
        writePicture("page.png", 4, 4, kRed);
        // The skeleton reader needs a good atlas beside the file under test, so that only the
        // skeleton can be at fault.
        writeFile("ok.atlas", R"({"pages": [{"image": "page.png", "regions": {}}]})");
    }
};

TEST_P(HostileJsonTest, IsNamedOnceAndGivesNothing) {
    const Reader& reader = GetParam();
    writeFile(reader.file, format(reader.sound, "1"));
    // Shows that the template loads with a harmless number, so the last refusal below is down to
    // the number alone.
    ASSERT_TRUE(reader.load(reader.file));
    for (const std::string& hostile :
         {nestedFile(kHostileDepth), nestedFile(kHostileDepth, "[", "]"),
          std::string(R"({"scale": 1e999, "name": -1e999, "pages": [], "bones": []})"),
          format(reader.sound, reader.tooLarge)}) {
        logLines.clear();
        missingFiles.clear();
        writeFile(reader.file, hostile);
        // Only the start is printed, as the nested objects run to some 700,000 characters.
        EXPECT_FALSE(reader.load(reader.file)) << hostile.substr(0, 20);
        EXPECT_THAT(missingFiles, ElementsAre(reader.file));
        EXPECT_THAT(logLines, Each(HasSubstr(reader.file)));
    }
}

// The kind becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(, HostileJsonTest, testing::ValuesIn(kReaders),
                         [](const auto& info) { return info.param.kind; });

using JsonFileTest = EngineTest;

TEST_F(JsonFileTest, NestingWellBeyondOurOwnFilesIsStillRead) {
    writePicture("page.png", 4, 4, kRed);
    // With the outer object this makes one level less than `kMaxJsonDepth`.
    std::string atlas = nestedFile(kMaxJsonDepth - 2);
    // Position 1 is just inside the opening brace, so the pages become the first member and the
    // atlas is otherwise valid.
    atlas.insert(1, R"("pages": [{"image": "page.png", "regions": {}}], )");
    writeFile("ok.atlas", atlas);
    EXPECT_NE(Atlas::load("ok.atlas"), nullptr);
    EXPECT_THAT(logLines, testing::IsEmpty());
}

TEST_F(JsonFileTest, DeeplyNestedSettingsMeanTheDefaultsAndCanBeWrittenOver) {
    const std::string path = files().getWritablePath() + "settings.json";
    settings::reload();
    files().write(path, nestedFile(kHostileDepth));
    settings::reload();
    EXPECT_TRUE(settings::getFlag("sound", true));
    settings::setFlag("sound", false);
    settings::reload();
    EXPECT_FALSE(settings::getFlag("sound", true));
    // One line for three reloads: the last one reads the file that `setFlag` wrote.
    EXPECT_THAT(logLines, ElementsAre("Missing or damaged file: " + path));
}

}  // namespace
