/*
 * Emits particles, moves them and draws each as a textured quad. init loads the settings and the
 * texture before start arms the emission. Each update emits first, then ages and moves the
 * particles, and then erases those whose life is over, so draw meets only particles with some life
 * left and can divide by it. Positions are relative to the birthplace stored in the particle.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Track.h"
#include "engine/core/Environment.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// The negative height makes y run from 1 down to 0, against the upward y of the area it is paired
// with in draw.
constexpr Rect kWholePicture{0, 1, 1, -1};

/// Rises from 0 to 1 over the first `span` of a progress.
float ramp(float progress, float span) {
    // A span of 0 gives 1 at once and is never divided by.
    return progress < span ? progress / span : 1;
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& file) {
    return createPooled<ParticleSystem>(file);
}

bool ParticleSystem::init(const std::string& file) {
    auto settings = ParticleSettings::load(file);
    if (!settings) return false;
    settings_ = std::move(*settings);
    texture_ = textures().load(settings_.texture);
    start();
    return texture_ != nullptr;
}

void ParticleSystem::start() {
    emitting_ = true;
    elapsed_ = 0;
    // The burst counts as particles already due, so the first update emits it, as far as there is
    // room.
    due_ = static_cast<float>(settings_.burst);
}

void ParticleSystem::reset() {
    particles_.clear();
    start();
}

void ParticleSystem::update(float seconds) {
    if (emitting_) emit(seconds);
    // An exponential makes drag independent of the frame rate: two half steps slow a particle as
    // much as one whole step.
    const float slowing = std::exp(-settings_.drag * seconds);
    for (Particle& particle : particles_) {
        particle.age += seconds;
        particle.velocity = particle.velocity * slowing + settings_.gravity * seconds;
        particle.position += particle.velocity * seconds;
        particle.rotation += particle.spin * seconds;
    }
    std::erase_if(particles_,
                  [](const Particle& particle) { return particle.age >= particle.life; });
    if (autoRemoves_ && !emitting_ && particles_.empty()) removeFromParent();
}

void ParticleSystem::emit(float seconds) {
    const float room = static_cast<float>(settings_.maxParticles - std::ssize(particles_));
    // What is left below 1 carries over: at a rate of 30 and 60 updates a second, 0.5 falls due
    // each time and every second update emits one. The cap at the room left discards any surplus,
    // so no backlog bursts out once particles die.
    for (due_ = std::min(due_ + settings_.rate * seconds, room); due_ >= 1; --due_) {
        particles_.push_back(createParticle());
    }
    elapsed_ += seconds;
    // Checked after emitting, so even a duration of 0 lets the burst out. A negative duration sets
    // no end.
    if (settings_.duration >= 0 && hasElapsed(elapsed_, settings_.duration)) stop();
}

ParticleSystem::Particle ParticleSystem::createParticle() const {
    const auto& colors = settings_.colors;
    // With three colours, 2.7 picks index 2. Should the draw reach 3, the min further down brings
    // it back to 2.
    const auto color =
        static_cast<std::size_t>(randomBetween(0, static_cast<float>(colors.size())));
    const float direction = toRadians(settings_.angle.draw());
    const float size = std::max(settings_.startSize.draw(), 0.0f);
    // Beside a gap down the middle, each side's particles fly away from it.
    // A file may give any numbers: a box turned inside out is the same box.
    const float half = std::abs(settings_.area.x);
    const float gap = std::min(std::max(settings_.gap, 0.0f), half);
    const float side = gap > 0 && randomBetween(0, 1) < 0.5f ? -1.0f : 1.0f;
    // With a half width of 50 and a gap of 20, a draw of 0.5 lands 20 + 30 * 0.5 = 35 from the
    // middle.
    const float across = gap > 0 ? side * (gap + (half - gap) * randomBetween(0, 1))
                                 : settings_.area.x * randomBetween(-1, 1);
    Vec2 velocity = Vec2{std::cos(direction), std::sin(direction)} * settings_.speed.draw();
    if (gap > 0 && velocity.x * side < 0) velocity.x = -velocity.x;
    // A detached particle records the world transform at its birth, so later moves of the node
    // leave it behind; an attached one follows the node.
    return {
        .birthplace = settings_.attached ? Transform{} : getWorldTransform(),
        .position = {across, settings_.area.y * randomBetween(-1, 1)},
        .velocity = velocity,
        .life = settings_.life.draw(),
        .startSize = size,
        .endSize = settings_.endSize ? std::max(settings_.endSize->draw(), 0.0f) : size,
        .rotation = settings_.rotation.draw(),
        .spin = settings_.spin.draw(),
        .color = colors[std::min(color, colors.size() - 1)],
    };
}

Rgba ParticleSystem::getTint(const Particle& particle, float opacity) const {
    const float progress = particle.age / particle.life;
    const Rgba color = mix(particle.color, settings_.endColor.value_or(particle.color), progress);
    // With a fadeIn of 0.1 and a fadeOut of 0.4, progress 0.05 and progress 0.8 both give half the
    // opacity.
    const float fade = ramp(progress, settings_.fadeIn) * ramp(1 - progress, settings_.fadeOut);
    return premultiplied(color.rgb(), opacity * fade * color.a / kOpaque);
}

void ParticleSystem::draw(const DrawContext& context) {
    const Material material{texture_, settings_.additive ? kBlendAdditive : kBlendPremultiplied};
    const Size picture = texture_->getSize();
    // Centred on the origin, so that the picture turns and scales about its middle.
    const Rect area{-picture.centre(), picture};
    // The target need not be the world: a scene may be drawn into a texture.
    const Transform fromBirthplaces =
        settings_.attached ? context.transform : context.transform * getWorldTransform().inverse();

    for (const Particle& particle : particles_) {
        const float width = mix(particle.startSize, particle.endSize, particle.age / particle.life);
        const float scale = width / picture.width;
        // The arguments are swapped to measure clockwise from straight up, as posed turns:
        // velocity (0, 1) gives 0 degrees and (1, 0) gives 90.
        const float heading = settings_.alignToMotion
                                  ? toDegrees(std::atan2(particle.velocity.x, particle.velocity.y))
                                  : 0;
        // Applied from right to left: the particle's own pose, its birthplace, then the way to the
        // target.
        const Transform placement =
            fromBirthplaces * particle.birthplace *
            Transform::posed(particle.position, particle.rotation + heading, {scale, scale});
        context.renderer.drawQuad(
            material, makeQuad(placement, area, kWholePicture, getTint(particle, context.opacity)));
    }
}

}  // namespace engine
