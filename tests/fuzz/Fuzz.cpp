// Feeds damaged copies of the package's own files to the readers of our formats, under whatever
// sanitizers the build has, and checks that each refusal names its file.
//
//     salon_fuzz TARGET [--runs N] [--seconds S] [--seed N] [--findings FOLDER]
//
// An input that crashes, hangs or is refused without naming a file is written to the findings
// folder, named after its target, seed and number; the same seed gives the same inputs again.

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string_view>

#include "desktop/Package.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"
#include "engine/files/PropertyList.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Layout.h"
#include "framework/tools/ToolManager.h"
#include "framework/tools/ToolTable.h"
#include "playtest/Simulation.h"
#include "tests/fuzz/Mutator.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

using namespace engine;
namespace fs = std::filesystem;

namespace {

/// Longer than any reader takes for one input.
constexpr unsigned kHangSeconds = 20;
constexpr int kStepsShown = 3;
const std::string kMissing = describe(LogKind::MissingFile, "");

const std::vector<std::string> kJsonTokens = {"{",           "}",
                                              "[",           "]",
                                              "\"",          ":",
                                              ",",           "null",
                                              "true",        "false",
                                              "-1",          "1e999",
                                              "\"#zzzzzz\"", "\"\"",
                                              "[0, 0]",      "{}",
                                              "[]",          "//",
                                              "/*",          "\"\\u0000\"",
                                              "\"mesh\"",    "\"skinnedmesh\"",
                                              "\"linear\"",  "\"row\""};
const std::vector<std::string> kXmlTokens = {
    "<dict>",    "</dict>",   "<array>",  "</array>", "<key>",    "</key>",      "<real>",
    "</real>",   "<integer>", "<string>", "<true/>",  "<false/>", "<!--",        "]]>",
    "<![CDATA[", "&amp;",     "&#0;",     "{nan,1}",  "texture",  "maxParticles"};
const std::vector<std::string> kTableTokens = {",", "\"",        "\n",          "\r\n", "{",
                                               "}", "{,}",       "{1,2,3}",     "none", "-1",
                                               "0", "999999999", "\xEF\xBB\xBF"};
const std::vector<std::string> kPictureTokens = {"IHDR",
                                                 "PLTE",
                                                 "tRNS",
                                                 "IDAT",
                                                 "IEND",
                                                 "\xFF\xD8",
                                                 "\xFF\xC0",
                                                 "\xFF\xDA",
                                                 "\xFF\xD9",
                                                 std::string("\0\0\0\0", 4),
                                                 "\xFF\xFF\xFF\xFF",
                                                 std::string("\x80\0\0\0", 4)};
const std::vector<std::string> kSoundTokens = {
    "ID3", "\xFF\xFB", "\xFF\xF3", "\xFF\xE2", "Xing", "Info", "TAG", std::string("\0\0\0\0", 4)};

/// What a target gives: the file was read, or it was refused.
using Reader = std::function<bool(const std::string& input, const std::string& seed)>;

struct Target {
    std::vector<std::string> endings;
    const std::vector<std::string>* tokens;
    Reader read;
    /// Seeds larger than this are left out, to keep each run short.
    std::uintmax_t largestSeed = 64 * 1024;
};

/// Shows a node for a few drawn steps, so that what it read is also played and drawn.
bool shown(Node* node, Simulation& simulation) {
    if (!node) return false;
    director().getRunningScene()->addChild(node);
    for (int step = 0; step < kStepsShown; ++step) {
        simulation.step();
        simulation.draw();
    }
    node->removeFromParent();
    return true;
}

std::map<std::string, Target> targets(Simulation& simulation) {
    return {
        {"layout",
         {{".csb"},
          &kJsonTokens,
          [&](const std::string& input, const std::string&) {
              Layout* layout = Layout::load(input);
              if (layout) layout->getTimeline()->play("in", false);
              return shown(layout, simulation);
          }}},
        {"armature",
         {{".ExportJson"},
          &kJsonTokens,
          [&](const std::string& input, const std::string&) {
              const auto data = ArmatureData::load(input);
              if (!data) return false;
              Armature* armature = Armature::load(input, data->name);
              for (std::size_t movement = 0; armature && movement < data->movements.size();
                   ++movement) {
                  armature->playIndex(movement);
                  shown(armature, simulation);
              }
              armatureData().removeFile(input);
              return true;
          }}},
        {"skeleton",
         {{"skeleton.json"},
          &kJsonTokens,
          [&](const std::string& input, const std::string& seed) {
              auto* figure = SkeletonAnimation::create(input, siblingOf(seed, "skeleton.atlas"));
              if (!figure) return false;
              for (const auto& clip : figure->getData().clips) {
                  figure->setAnimation(0, clip.name, true);
                  shown(figure, simulation);
              }
              return true;
          }}},
        {"atlas",
         {{".atlas"},
          &kJsonTokens,
          [](const std::string& input, const std::string&) {
              return Atlas::load(input) != nullptr;
          }}},
        {"particle",
         {{".plist"},
          &kXmlTokens,
          [&](const std::string& input, const std::string&) {
              return shown(ParticleSystem::create(input), simulation);
          }}},
        {"plist",
         {{".plist"},
          &kXmlTokens,
          [](const std::string& input, const std::string&) {
              return loadPropertyList(input).has_value();
          }}},
        {"tooltable",
         {{".csv"},
          &kTableTokens,
          [](const std::string& input, const std::string&) {
              const Ref<CSVParse> table = CSVParse::create(input);
              if (!table) return false;
              checkToolColumns(*table, input);
              for (int row = 1; row < table->getRows(); ++row) {
                  const Ref<Tool> tool = readTool(*table, row);
                  readToolPage(*table, row);
                  if (tool) tool->setLogicData(readToolBean(*table, row, nullptr));
              }
              return true;
          }}},
        {"picture",
         {{".png", ".jpg"},
          &kPictureTokens,
          [](const std::string& input, const std::string&) {
              const bool image = Image::load(input) != nullptr;
              return Texture::load(input) != nullptr && image;
          },
          8 * 1024}},
        {"sound",
         {{".mp3"},
          &kSoundTokens,
          [&](const std::string& input, const std::string&) {
              const bool effect = audio().playEffect(input) != kNoSound;
              audio().playMusic(input);
              const bool music = !audio().getMusic().empty();
              simulation.step();
              audio().stopAllEffects();
              audio().stopMusic();
              return effect && music;
          }}},
    };
}

// What a crash leaves behind: the input that caused it, written with calls that are safe in a
// signal handler.
std::string currentInput;
std::string currentFinding;

void saveFinding() {
    const int file = ::open(currentFinding.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file < 0) return;
    for (std::size_t written = 0; written < currentInput.size();) {
        const auto count =
            ::write(file, currentInput.data() + written, currentInput.size() - written);
        if (count <= 0) break;
        written += static_cast<std::size_t>(count);
    }
    ::close(file);
    constexpr char kNote[] = "salon_fuzz: the input is saved in the findings folder\n";
    [[maybe_unused]] const auto ignored = ::write(STDERR_FILENO, kNote, sizeof kNote - 1);
}

void onFatalSignal(int signal) {
    saveFinding();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

struct Options {
    std::string target;
    long runs = -1;
    double seconds = -1;
    std::uint64_t seed = 1;
    std::string findings = "fuzz-findings";
};

std::optional<Options> parse(int argc, char** argv) {
    if (argc < 2) return std::nullopt;
    Options options{.target = argv[1]};
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string flag = argv[i], value = argv[i + 1];
        if (flag == "--runs") {
            options.runs = std::stol(value);
        } else if (flag == "--seconds") {
            options.seconds = std::stod(value);
        } else if (flag == "--seed") {
            options.seed = std::stoull(value);
        } else if (flag == "--findings") {
            options.findings = value;
        } else {
            return std::nullopt;
        }
    }
    if (options.runs < 0 && options.seconds < 0) options.runs = 1000;
    return options;
}

/// The package's files of that kind, by their names in it, in the order of their names: those
/// that are small enough, or else the smallest of each ending.
std::vector<std::string> seedFiles(const fs::path& package, const Target& target) {
    std::vector<std::string> names;
    for (const std::string& ending : target.endings) {
        std::vector<std::pair<std::uintmax_t, std::string>> found;
        for (const auto& entry : fs::recursive_directory_iterator(package)) {
            const std::string name = entry.path().lexically_relative(package).string();
            if (entry.is_regular_file() && name.ends_with(ending))
                found.emplace_back(entry.file_size(), name);
        }
        std::ranges::sort(found);
        for (std::size_t i = 0; i < found.size(); ++i) {
            if (i == 0 || found[i].first <= target.largestSeed) names.push_back(found[i].second);
        }
    }
    std::ranges::sort(names);
    return names;
}

/// A package of links to the real one, so that the inputs can stand beside their seeds.
void linkPackage(const fs::path& whole, const fs::path& copy) {
    for (const auto& entry : fs::recursive_directory_iterator(whole)) {
        const fs::path link = copy / entry.path().lexically_relative(whole);
        if (entry.is_directory()) {
            fs::create_directory(link);
        } else {
            fs::create_symlink(entry.path(), link);
        }
    }
}

/// Gives each chunk of a PNG file its right checksum, so that damage reaches past the check.
void fixPngChecksums(std::string& bytes) {
    constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
    constexpr std::size_t kFraming = 12;
    if (!bytes.starts_with(kSignature)) return;
    const auto at = [&](std::size_t place) { return static_cast<std::uint8_t>(bytes[place]); };
    for (std::size_t chunk = kSignature.size(); chunk + kFraming <= bytes.size();) {
        const std::uint32_t length =
            at(chunk) << 24 | at(chunk + 1) << 16 | at(chunk + 2) << 8 | at(chunk + 3);
        if (length > bytes.size() - chunk - kFraming) return;
        const auto* typeAndData = reinterpret_cast<const Bytef*>(bytes.data() + chunk + 4);
        const auto sum = static_cast<std::uint32_t>(crc32(0, typeAndData, length + 4));
        for (int byte = 0; byte < 4; ++byte)
            bytes[chunk + 8 + length + byte] = static_cast<char>(sum >> (24 - 8 * byte));
        chunk += kFraming + length;
    }
}

std::string read(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), {}};
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
/// Far more than any one thing that a reader of ours needs, the largest picture among them: a
/// reader that believes a size which a file declares asks for more, and the input is kept as a
/// crash. The sanitizer reads its options as the program starts, so the program starts again with
/// them.
void limitAllocations(char** argv) {
    constexpr std::string_view kLimit = "max_allocation_size_mb=256";
    const char* given = std::getenv("ASAN_OPTIONS");
    std::string options = given ? given : "";
    if (options.find(kLimit) != std::string::npos) return;
    // What the desktop library's defaults say, which the variable would otherwise replace.
    options += std::string(options.empty() ? "" : ":") +
               "intercept_tls_get_addr=0:" + std::string(kLimit) + ":allocator_may_return_null=0";
    setenv("ASAN_OPTIONS", options.c_str(), 1);
    execv("/proc/self/exe", argv);
}
#endif

int main(int argc, char** argv) {
#if defined(__SANITIZE_ADDRESS__)
    limitAllocations(argv);
#endif
    const auto options = parse(argc, argv);
    if (!options) {
        std::fprintf(stderr,
                     "usage: salon_fuzz TARGET [--runs N] [--seconds S] [--seed N] "
                     "[--findings FOLDER]\n");
        return 2;
    }
    const TemporaryFolder package;
    const fs::path whole = defaultPackageFolder();
    linkPackage(whole, package.getPath());
    Simulation simulation({.frame = {64, 96}, .assets = package.getPath()});
    files().setSearchPaths({"ui", "content", "studio", "sound", "particle"});
    director().runScene(Scene::create());
    simulation.step();
    ToolManager::getInstance()->registerManager(director().getRunningScene(), 0);

    auto all = targets(simulation);
    const auto chosen = all.find(options->target);
    if (chosen == all.end()) {
        std::fprintf(stderr, "salon_fuzz: no target %s\n", options->target.c_str());
        return 2;
    }
    const Target& target = chosen->second;
    const std::vector<std::string> seedNames = seedFiles(whole, target);
    std::vector<std::string> seeds;
    for (const std::string& name : seedNames) seeds.push_back(read(whole / name));
    if (seeds.empty()) {
        std::fprintf(stderr, "salon_fuzz: the package has no seeds for %s\n",
                     options->target.c_str());
        return 2;
    }

    std::vector<std::string> logged;
    setLogSink(
        [&](LogKind kind, const std::string& text) { logged.push_back(describe(kind, text)); });
    fs::create_directories(options->findings);
    // The sanitizers report crashes themselves, and then call back.
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(saveFinding);
    std::signal(SIGALRM, onFatalSignal);
#else
    for (const int signal : {SIGSEGV, SIGFPE, SIGABRT, SIGALRM, SIGBUS, SIGILL})
        std::signal(signal, onFatalSignal);
#endif

    Mutator mutator(options->seed, seeds, *target.tokens);
    std::mt19937_64 seedPicks(options->seed);
    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    long runs = 0, taken = 0, findings = 0;
    for (; (options->runs < 0 || runs < options->runs) &&
           (options->seconds < 0 || elapsed() < options->seconds);
         ++runs) {
        std::size_t seedIndex = 0;
        currentInput = mutator.next(seedIndex);
        fixPngChecksums(currentInput);
        const std::string& seed = seedNames[seedIndex];
        const std::string ending = fs::path(seed).extension().string();
        const std::string input = siblingOf(seed, "fuzz-" + std::to_string(runs) + ending);
        currentFinding = options->findings + "/" + options->target + "-seed" +
                         std::to_string(options->seed) + "-" + std::to_string(runs) + ending;
        std::ofstream(fs::path(package.getPath()) / input, std::ios::binary) << currentInput;

        logged.clear();
        alarm(kHangSeconds);
        const bool read = target.read(input, seed);
        taken += read;
        alarm(0);
        drainReleasePool();
        fs::remove(fs::path(package.getPath()) / input);
        // A file that it refers to may be what is missing, and is named instead.
        const bool named = std::ranges::any_of(logged, [&](const std::string& line) {
            return line.find(input) != std::string::npos || line.starts_with(kMissing);
        });
        if (!read && !named) {
            ++findings;
            std::fprintf(stderr, "salon_fuzz: input %ld was refused without naming a file\n", runs);
            saveFinding();
        }
    }
    setLogSink({});
    std::printf("%s: %ld runs, %ld read whole, %ld findings, %.1f s, seed %llu\n",
                options->target.c_str(), runs, taken, findings, elapsed(),
                static_cast<unsigned long long>(options->seed));
    return findings ? 1 : 0;
}
