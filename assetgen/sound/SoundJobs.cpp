/*
 * Turns each entry of the sound lists into a build job. addJobs parses the studio and the lists
 * right away, so a faulty list fails before its jobs exist; mixing, encoding and writing wait
 * until a job is run.
 */
#include "assetgen/sound/SoundJobs.h"

#include <memory>
#include <set>
#include <stdexcept>

#include "assetgen/build/Files.h"
#include "assetgen/sound/Mixdown.h"
#include "assetgen/sound/Mp3.h"

namespace assetgen::sound {
namespace {

namespace fs = std::filesystem;

Source readSource(const fs::path& file) {
    try {
        return Source::parse(readFile(file), nullptr, true, /*ignore_comments=*/true);
    } catch (const Source::exception& error) {
        throw std::runtime_error(file.string() + ": " + error.what());
    }
}

Job jobFor(const Source& sound, const std::shared_ptr<const Source>& studio, const fs::path& file) {
    if (!sound.contains("to")) throw std::runtime_error(file.string() + ": a sound lacks \"to\"");
    std::vector<std::string> outputs;
    for (const std::string& name : oneOrMany<std::string>(sound.at("to"))) {
        outputs.push_back("sound/" + name);
    }
    // The fingerprint covers the whole studio, so a change to any part of it alters that of every
    // sound. The lambda copies the sound and the outputs, since the parsed list is gone by the
    // time it runs; the studio is shared.
    return {.outputs = outputs,
            .fingerprint = sound.dump() + studio->dump(),
            .run =
                [=](const JobFiles& files) {
                    const Signal mix = mixDown(sound, *studio);
                    const std::string bytes = isLoop(sound) ? encodeLoopMp3(mix) : encodeMp3(mix);
                    for (const std::string& name : outputs) {
                        writeFile(files.output(name), bytes);
                    }
                },
            .source = file.string()};
}

}  // namespace

void addJobs(std::vector<Job>& jobs, const fs::path& assets) {
    const fs::path folder = assets / "sound";
    if (!fs::is_directory(folder)) return;
    const auto studio = std::make_shared<const Source>(readSource(folder / "studio.json"));
    // A directory is iterated in no specified order; the set sorts the paths, which keeps the
    // order of jobs stable.
    const std::set<fs::path> files(fs::recursive_directory_iterator(folder), {});
    for (const fs::path& file : files) {
        if (!file.string().ends_with(".sounds.json")) continue;
        for (const Source& sound : readSource(file)) {
            jobs.push_back(jobFor(sound, studio, file));
        }
    }
}

}  // namespace assetgen::sound
