#include <gmock/gmock.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "desktop/Package.h"
#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"
#include "playtest/GameAccess.h"
#include "playtest/Script.h"
#include "playtest/Session.h"
#include "tests/support/HostileFiles.h"

using namespace engine;
using testing::Contains;
using testing::HasSubstr;

namespace {

namespace fs = std::filesystem;

struct Kind {
    const char* name;
    std::vector<std::string> endings;
    /// One that every visit of all the scenes asks for.
    const char* example;
};

void PrintTo(const Kind& kind, std::ostream* out) {
    *out << kind.name;
}

const Kind kKinds[] = {{"Pictures", {".png", ".jpg"}, "bg/home.jpg"},
                       {"Tables", {".csv"}, "washConfig.csv"},
                       {"Layouts", {".csb"}, "hair_diy.csb"},
                       {"Armatures", {".ExportJson"}, "hair style.ExportJson"},
                       {"Skeletons", {".json"}, "home/skeleton.json"},
                       {"Atlases", {".atlas"}, "home/skeleton.atlas"},
                       {"Particles", {".plist"}, "blink.plist"},
                       {"Sounds", {".mp3"}, "homemap.mp3"}};

const std::string kDamages[] = {"Missing", "Empty", "CutShort", "Noise"};

/// Plays the game on a copy of its package that is made of links, apart from what is damaged.
class DamageTest : public testing::Test {
protected:
    void copyPackage(const std::vector<std::string>& endings, const std::string& damage) {
        const fs::path whole = defaultPackageFolder();
        for (const auto& entry : fs::recursive_directory_iterator(whole)) {
            const fs::path copy = package_.getPath() / entry.path().lexically_relative(whole);
            if (entry.is_directory()) {
                fs::create_directory(copy);
            } else if (!std::ranges::count(endings, copy.extension().string())) {
                fs::create_symlink(entry, copy);
            } else if (damage != "Missing") {
                std::ofstream(copy, std::ios::binary) << damaged(entry, damage);
            }
        }
    }

    void start() {
        session_.emplace(
            Session::Options{
                .frame = {160, 240}, .assets = package_.getPath(), .drawsFrames = false},
            [this](double, const std::string& kind, const nlohmann::ordered_json& value) {
                if (kind == "log") log.push_back(value);
                if (kind == "missing") missing.push_back(value);
            });
    }

    void play(const std::string& script) {
        std::istringstream lines(script);
        Script(*session_).play(lines);
        session_->getSimulation().draw();
    }

    /// Puts bytes in place of the package's file of that name; gives its path.
    std::string replace(const std::string& name, const std::string& bytes = "") {
        const fs::path path = package_.getPath() / fs::path(name);
        fs::remove(path);
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    std::vector<std::string> log;
    std::vector<std::string> missing;

private:
    std::string damaged(const fs::path& file, const std::string& damage) {
        constexpr std::size_t kLongest = 300;
        std::string bytes(damage == "Empty" ? 0 : std::min(fs::file_size(file) / 2, kLongest), 0);
        if (damage == "Noise") {
            std::ranges::generate(bytes, std::ref(noise_));
        } else {
            std::ifstream(file, std::ios::binary).read(bytes.data(), std::ssize(bytes));
        }
        return bytes;
    }

    TemporaryFolder package_;
    std::minstd_rand noise_;
    std::optional<Session> session_;
};

class DamagedKindTest : public DamageTest,
                        public testing::WithParamInterface<std::tuple<Kind, std::string>> {};

TEST_P(DamagedKindTest, IsNamedInTheLogAndEverySceneStillRuns) {
    const auto& [kind, damage] = GetParam();
    copyPackage(kind.endings, damage);
    start();
    for (const std::string scene :
         {"HomeScene", "ChooseScene", "MapScene", "WashScene", "StyleScene", "ColorScene",
          "MixWaterScene", "DecorateScene", "MakeUpScene", "MapScene"}) {
        play("model 2\n enter " + scene + "\n wait 2");
        play("monkey 400");
        // Long enough for any way out that the monkey has taken to open.
        play("wait 3\n back\n wait 0.2");
    }
    EXPECT_THAT(log, Contains(HasSubstr(kind.example)));
}

INSTANTIATE_TEST_SUITE_P(, DamagedKindTest,
                         testing::Combine(testing::ValuesIn(kKinds), testing::ValuesIn(kDamages)),
                         [](const auto& info) {
                             return std::get<0>(info.param).name + std::get<1>(info.param);
                         });

TEST_F(DamageTest, AStationWithoutItsModelSaysSoOnceAVisitAndNamesTheFile) {
    copyPackage({".ExportJson"}, "Noise");
    start();
    for (int visit = 0; visit < 2; ++visit) {
        play("enter WashScene\n wait 2");
        for (int page = 1; page <= 3; ++page)
            play(format("grab %d 1\n rub 200 760 440 760 60\n up", page));
    }
    EXPECT_EQ(std::ranges::count(log, "模特未初始化..."), 2);
    EXPECT_EQ(std::ranges::count(log, "animation/hair_wash/spa .ExportJson gave no model"), 2);
    // Not also while its pictures are named, before it is built.
    EXPECT_EQ(std::ranges::count(missing, "animation/hair_wash/spa .ExportJson"), 2);
}

TEST_F(DamageTest, FilesThatLieAboutTheirSizesAreNamedAndTheGamePlaysOn) {
    copyPackage({}, {});
    const std::vector<std::string> hostile = {"ui/title/logo_tools.png", "popup.csb",
                                              "headwear/icon/1.png",     "headwear/icon/6.png",
                                              "decorate/spray.plist",    "home/skeleton.atlas",
                                              "contact_lens/icon",       "ui/home_play.csb"};
    replace("ui/title/logo_tools.png", pngWithAHugeTextChunk());
    makeSparseFile(replace("ui/popup.csb"), kSixtyFourGigabytes);
    // Six of 8192 by 8192, a gigabyte and a half decoded.
    for (int icon = 1; icon <= 6; ++icon) {
        replace(format("content/hair_decoration/headwear/icon/%d.png", icon),
                pngHeaderOfSize(8192, 8192) + pngChunk("IEND", "", 0));
    }
    replace("particle/decorate/spray.plist",
            R"(<plist><dict><key>texture</key><string>petal.png</string>
            <key>maxParticles</key><integer>1000000</integer>
            <key>burst</key><integer>1000000</integer></dict></plist>)");
    replace("studio/animation/home/skeleton.atlas", std::string(10 << 20, '{'));
    const std::string lens = replace("content/makeup/contact_lens/icon/1.png");
    fs::remove(lens);
    fs::copy_file(fs::path(defaultPackageFolder()) / "content/makeup/contact_lens/icon/1.png",
                  lens);
    for (int icon = 2; icon <= 20'000; ++icon) {
        const std::string link = siblingOf(lens, format("%d.png", icon));
        fs::remove(link);
        fs::create_hard_link(lens, link);
    }
    std::string sprites;
    for (int sprite = 0; sprite < 20'000; ++sprite) sprites += R"({"type": "sprite"},)";
    replace("ui/home_play.csb", R"({"children": [)" + sprites + "{}]}");

    start();
    play("until HomeScene\n wait 2\n back\n wait 1\n back\n wait 1");
    play("enter DecorateScene\n wait 2\n tool 1 1\n item 2\n grab 1 1");
    play("rub 180 700 460 700 200\n up\n tool 3 1\n wait 1");
    play("enter MakeUpScene\n wait 2\n tool 1 1\n wait 2\n item 1\n wait 1");
    play("enter HomeScene\n wait 2");
    for (const std::string& name : hostile) EXPECT_THAT(log, Contains(HasSubstr(name))) << name;
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_LT(peakResidentBytes(), std::size_t{400} << 20);
#endif
}

TEST_F(DamageTest, WithADataFolderThatCannotBeWrittenHairIsStillCut) {
    copyPackage({}, {});
    start();
    files().setWritablePath("/dev/null/data");
    play("enter StyleScene\n wait 2\n tap @public_btn_list\n wait 1\n tap @public_btn_music");
    for (int cut = 0; cut < 2; ++cut) play("grab 1 1\n move 185 600\n up\n wait 1");
    EXPECT_THAT(log, Contains("Cannot write /dev/null/data/settings.json"));
    EXPECT_THAT(log, Contains("Cannot write /dev/null/data/testtttt.png"));
    EXPECT_EQ(describeGameState()["hair"]["chushi_1_1"]["length"], 2);
}

}  // namespace
