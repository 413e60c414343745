/*
 * Fills a ParticleSettings from a property list. load insists on a texture, then passes the root
 * dictionary to a SettingsReader, whose overloads pick the conversion from the type of the field.
 * A key that is absent leaves the field's default in place, so a file needs to name only what
 * differs.
 */
#include "engine/particles/ParticleSettings.h"

#include <sstream>

#include "engine/core/Environment.h"
#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"
#include "engine/files/PropertyList.h"
#include "engine/math/HexColor.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

/// Counts of particles beyond this are cut to it: room to spare over our own effects, of which
/// the most keeps 220 alive. Each is drawn on its own, so that a count of thousands slows every
/// frame that shows it.
constexpr float kMostParticles = 500;

/// Overwrites settings with what a dictionary holds for them.
class SettingsReader {
public:
    // Keeps references only, so the dictionary and the file name must outlive the reader.
    SettingsReader(const Property& dictionary, const std::string& file)
        : dictionary_(dictionary), file_(file) {}

    void read(const std::string& key, float& number) const {
        if (const Property* entry = dictionary_.find(key)) number = entry->asNumber();
    }
    void read(const std::string& key, int& count) const {
        const Property* entry = dictionary_.find(key);
        if (!entry) return;
        if (entry->asNumber() > kMostParticles) {
            // Every stroke of a spray loads its file again.
            logOncePer(director().getRunningScene(),
                       format("%s: %s is cut to %.0f", file_.c_str(), key.c_str(), kMostParticles));
        }
        // Clamping comes before the cast because a float beyond the range of int has no defined
        // conversion. The fraction is dropped: 12.7 becomes 12, and -3 becomes 0.
        count = static_cast<int>(std::clamp(entry->asNumber(), 0.0f, kMostParticles));
    }
    void read(const std::string& key, bool& flag) const {
        if (const Property* entry = dictionary_.find(key)) flag = entry->asBool();
    }
    void read(const std::string& key, Vec2& pair) const {
        if (const Property* entry = dictionary_.find(key)) pair = entry->asPoint();
    }
    // The two parts are separate keys, such as "life" and "lifeVariance", and either may be given
    // without the other.
    void read(const std::string& key, ParticleSettings::Varied& varied) const {
        read(key, varied.value);
        read(key + "Variance", varied.variance);
    }

    std::vector<Rgba> readColors(const std::string& key) const {
        std::vector<Rgba> colors;
        const Property* entry = dictionary_.find(key);
        std::istringstream words(entry ? entry->text : "");
        // Words are split at white space, and one that is no colour is skipped without losing the
        // rest.
        for (std::string word; words >> word;) {
            if (const auto color = parseHexColor(word)) colors.push_back(*color);
        }
        return colors;
    }

private:
    const Property& dictionary_;
    const std::string& file_;
};

}  // namespace

float ParticleSettings::Varied::draw() const {
    // A value of 90 with a variance of 10 gives 80 to 100.
    return value + variance * randomBetween(-1, 1);
}

std::optional<ParticleSettings> ParticleSettings::load(const std::string& file) {
    const auto root = loadPropertyList(file);
    if (!root) return std::nullopt;
    const Property* texture = root->find("texture");
    if (!texture || texture->text.empty()) {
        reportBadFile(file);
        return std::nullopt;
    }

    ParticleSettings settings;
    const std::string beside = siblingOf(file, texture->text);
    // A texture next to the particle file takes precedence; otherwise the name is used as it is
    // written.
    settings.texture = files().exists(beside) ? beside : texture->text;
    const SettingsReader reader(*root, file);
    reader.read("duration", settings.duration);
    reader.read("rate", settings.rate);
    reader.read("burst", settings.burst);
    reader.read("maxParticles", settings.maxParticles);
    reader.read("area", settings.area);
    reader.read("gap", settings.gap);
    reader.read("life", settings.life);
    reader.read("angle", settings.angle);
    reader.read("speed", settings.speed);
    reader.read("gravity", settings.gravity);
    reader.read("drag", settings.drag);
    reader.read("startSize", settings.startSize);
    // The optional is filled only when the key is there, since an empty endSize makes a particle
    // keep the start size it drew. A variance on its own is therefore ignored.
    if (root->find("endSize")) reader.read("endSize", settings.endSize.emplace());
    reader.read("rotation", settings.rotation);
    reader.read("spin", settings.spin);
    reader.read("alignToMotion", settings.alignToMotion);
    reader.read("fadeIn", settings.fadeIn);
    reader.read("fadeOut", settings.fadeOut);
    reader.read("additive", settings.additive);
    reader.read("attached", settings.attached);
    settings.colors = reader.readColors("colors");
    // The list must never be empty: createParticle takes its size minus one as the last index.
    if (settings.colors.empty()) settings.colors = {premultiplied(kWhite, 1)};
    if (const auto end = reader.readColors("endColor"); !end.empty()) settings.endColor = end[0];
    return settings;
}

}  // namespace engine
