#pragma once

#include <string>
#include <vector>

#include "engine/particles/ParticleSettings.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

/// An emitter at the node's origin, and its particles. It emits from the moment it is running.
class ParticleSystem : public Node {
public:
    /// Null when the file or its picture can't be loaded.
    static ParticleSystem* create(const std::string& file);
    bool init(const std::string& file);

    /// How long it emits; negative is for ever.
    float getDuration() const { return settings_.duration; }
    void setDuration(float seconds) { settings_.duration = seconds; }
    /// Has it leave its parent once it has stopped emitting and its last particle is gone.
    void setAutoRemove(bool removes) { autoRemoves_ = removes; }

    /// Emits again, as from the start. The particles in flight fly on.
    void start();
    /// Emits no more. The particles in flight fly on.
    void stop() { emitting_ = false; }
    /// Drops the particles in flight and starts again.
    void reset();
    std::size_t getParticleCount() const { return particles_.size(); }

    void update(float seconds) override;

protected:
    void onEnter() override { scheduleUpdate(); }
    void draw(const DrawContext& context) override;

private:
    struct Particle {
        /// The emitter's place in the world when the particle was born, unless it is attached.
        Transform birthplace;
        /// In the emitter's space.
        Vec2 position;
        Vec2 velocity;
        float age = 0;
        float life = 0;
        float startSize = 0;
        float endSize = 0;
        float rotation = 0;
        float spin = 0;
        Rgba color;
    };

    void emit(float seconds);
    Particle createParticle() const;
    Rgba getTint(const Particle& particle, float opacity) const;

    ParticleSettings settings_;
    Ref<Texture> texture_;
    std::vector<Particle> particles_;
    float elapsed_ = 0;
    /// Particles that are due but not yet born, fractions included.
    float due_ = 0;
    bool emitting_ = false;
    bool autoRemoves_ = false;
};

}  // namespace engine
