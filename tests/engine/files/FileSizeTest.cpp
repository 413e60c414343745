/*
 * Feeds the loaders files that are too large, declare too much or hold too many items, and checks
 * that each is cut or refused, with the log or the list of missing files naming it. The limits
 * come from the engine's own constants where the tests can reach them, so the files grow with
 * them. Settings differ from the rest: a bad file there means the default values, and the next
 * change writes a good file over it.
 */
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/files/FileSystem.h"
#include "engine/files/JsonFile.h"
#include "engine/files/Settings.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/PictureReader.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Layout.h"
#include "framework/services/CSVParse.h"
#include "tests/support/EngineTest.h"
#include "tests/support/HostileFiles.h"

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

namespace fs = std::filesystem;

using FileSizeTest = EngineTest;

TEST_F(FileSizeTest, APictureThatLiesAboutAChunksLengthIsRefusedWithoutTheMemory) {
    // 44 bytes, whose text chunk declares two gigabytes and then ends.
    const std::string lying = pngWithAHugeTextChunk();
    ASSERT_EQ(lying.size(), 44u);
    writeFile("lying.png", lying);
    // A peak does not fall when memory is given back, so a large buffer that was filled and freed
    // inside the call would still show.
    const std::size_t before = peakResidentBytes();
    EXPECT_EQ(Sprite::create("lying.png"), nullptr);
    EXPECT_LT(peakResidentBytes() - before, std::size_t{64} << 20);
    EXPECT_THAT(missingFiles, ElementsAre("lying.png"));
}

TEST_F(FileSizeTest, PicturesBeyondTheBudgetsAreRefusedByName) {
    // Each fits alone, but not all of them beside each other.
    writePicture("wide.png", 2048, 4096, kRed);
    const std::string wide = *files().read("wide.png");
    // Rounded down, so `fit` copies stay within the budget and one more would pass it. The picture
    // is opaque red, as a fully transparent one would keep almost no texels.
    const std::size_t fit = TextureCache::kMaxHeldBytes / (2048 * 4096 * sizeof(Rgba));
    for (std::size_t copy = 1; copy <= fit; ++copy) {
        // Each copy needs a name of its own, because the cache answers a name it knows with the
        // texture it already holds.
        writeFile(format("wide%zu.png", copy), wide);
        EXPECT_NE(textures().load(format("wide%zu.png", copy)), nullptr) << copy;
    }
    EXPECT_LE(textures().getHeldBytes(), TextureCache::kMaxHeldBytes);
    EXPECT_EQ(textures().load("wide.png"), nullptr);
    // Too large alone, told by its header before anything is decoded.
    writeFile("huge.png", pngHeaderOfSize(8192, 8192) + pngChunk("IEND", "", 0));
    EXPECT_EQ(PictureReader::open("huge.png"), nullptr);
    EXPECT_THAT(missingFiles, ElementsAre("wide.png", "huge.png"));
}

TEST_F(FileSizeTest, AFileLargerThanAnyOfOursIsRefusedByNameBeforeItIsRead) {
    // The empty file comes first so that `resolve` has something to find; the sparse one then
    // takes its place, with the size but not the disk space.
    writeFile("huge.csb", "");
    makeSparseFile(files().resolve("huge.csb"), kSixtyFourGigabytes);
    EXPECT_EQ(files().read("huge.csb"), std::nullopt);
    EXPECT_EQ(Layout::load("huge.csb"), nullptr);
    // A text file is parsed whole, and gets a tighter limit.
    writeFile("long.csb", R"({"children": [])" + std::string(FileSystem::kMaxTextBytes, ' ') + "}");
    EXPECT_NE(files().read("long.csb"), std::nullopt);
    EXPECT_EQ(Layout::load("long.csb"), nullptr);
    // The first file is named twice because it was read twice, once directly and once by the
    // layout.
    EXPECT_THAT(missingFiles, ElementsAre("huge.csb", "huge.csb", "long.csb"));
}

TEST_F(FileSizeTest, HugeOrLargeSettingsMeanTheDefaultsAndAreWrittenOver) {
    const std::string path = files().getWritablePath() + "settings.json";
    const std::string padded = R"({"sound": false, "padding": ")" + std::string(5000, 'x') + "\"}";
    settings::reload();
    for (const auto& make :
         std::vector<std::function<void()>>{[&] { makeSparseFile(path, kSixtyFourGigabytes); },
                                            [&] { ASSERT_TRUE(files().write(path, padded)); }}) {
        logLines.clear();
        make();
        settings::reload();
        // The padded file says false, so true shows that nothing was taken from it.
        EXPECT_TRUE(settings::getFlag("sound", true));
        EXPECT_THAT(logLines, ElementsAre("Missing or damaged file: " + path));
        settings::setFlag("sound", false);
        settings::reload();
        EXPECT_FALSE(settings::getFlag("sound", true));
        // The padding is gone too: the new file holds none of the refused one.
        EXPECT_LT(fs::file_size(path), 100u);
    }
}

TEST_F(FileSizeTest, ADraftThatIsNoRegularFileIsAFailureThatNeverWaits) {
    const std::string path = files().getWritablePath() + "settings.json";
    settings::reload();
    const std::string draft = path + ".part";
    // Opening a pipe for writing normally waits until someone reads from it, and nobody does here.
    ASSERT_EQ(mkfifo(draft.c_str(), 0644), 0);
    const auto start = std::chrono::steady_clock::now();
    settings::setFlag("sound", false);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_FALSE(settings::getFlag("sound", true)) << "the change holds for this run";
    fs::remove(draft);
    // Opening a dangling link to create a file would make the file it points to, so that file must
    // not appear. The pipe is removed first because a link cannot be made under a name in use.
    fs::create_symlink(path + ".elsewhere", draft);
    settings::setFlag("sound", true);
    EXPECT_FALSE(fs::exists(path + ".elsewhere"));
    // One line for each of the two changes.
    EXPECT_EQ(countLogged("Cannot write " + path), 2);
}

TEST_F(FileSizeTest, CountsBeyondOursAreCutOrRefusedByName) {
    writePicture("dot.png", 2, 2, kRed);
    writeFile("many.plist", R"(<plist><dict><key>texture</key><string>dot.png</string>
        <key>maxParticles</key><integer>1000000</integer>
        <key>burst</key><integer>1000000</integer></dict></plist>)");
    // The second emitter from the same file is cut as well, but adds no second line to the log.
    for (int spray = 0; spray < 2; ++spray) {
        ParticleSystem* particles = show(ParticleSystem::create("many.plist"));
        ASSERT_NE(particles, nullptr);
        step(2);
        EXPECT_LE(particles->getParticleCount(), 500u);
    }
    EXPECT_EQ(countLogged("many.plist: maxParticles is cut to 500"), 1) << "once a visit";

    std::string nodes;
    for (int node = 0; node < 600; ++node) nodes += R"({"type": "node"},)";
    // The closing `{}` takes up the last comma, which JSON does not allow before a bracket. The
    // list is sound apart from its 601 children.
    writeFile("nodes.csb", R"({"children": [)" + nodes + "{}]}");
    std::string values;
    // The zeros alone reach the limit, and the last one passes it.
    for (int value = 0; value < kMaxJsonValues; ++value) values += "0,";
    writeFile("values.csb", R"({"children": [], "junk": [)" + values + "0]}");
    std::string rows = "tag\n";
    for (int row = 0; row < 2000; ++row) rows += "t\n";
    writeFile("rows.csv", rows);
    EXPECT_EQ(Layout::load("nodes.csb"), nullptr);
    EXPECT_EQ(Layout::load("values.csb"), nullptr);
    EXPECT_EQ(CSVParse::create("rows.csv"), nullptr);
    EXPECT_THAT(missingFiles, ElementsAre("nodes.csb", "values.csb", "rows.csv"));
}

TEST(PathTest, APathIsMadeNormalAsTheStandardLibraryMakesIt) {
    for (const std::string path : {"/package/content/hair.png",
                                   "package/hair.png",
                                   "hair.png",
                                   "/",
                                   "",
                                   ".",
                                   "..",
                                   "./hair.png",
                                   "../hair.png",
                                   "/package//hair.png",
                                   "/package/./hair.png",
                                   "/package/tools/../hair.png",
                                   "/package/hair/",
                                   "/package/hair/.",
                                   "/package/hair/..",
                                   "//package/hair.png",
                                   "/package/.hidden/hair.png",
                                   "/package/...",
                                   "/package/..png",
                                   "/package/a./b",
                                   "/../hair.png",
                                   "a/b/../../..",
                                   "/package/hair.png/"}) {
        // The expected text is worked out by the standard library, not written down. For example,
        // "/package/tools/../hair.png" becomes "/package/hair.png" and "a/b/../../.." becomes
        // "..", while "..." is an ordinary name.
        EXPECT_EQ(lexicallyNormal(path), fs::path(path).lexically_normal().string()) << path;
    }
}

}  // namespace
