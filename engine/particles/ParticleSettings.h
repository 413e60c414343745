#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"

namespace engine {

/// The contents of a particle file; docs/formats/particles.md tells what each field means.
struct ParticleSettings {
    /// A value from which each particle differs by up to the variance.
    struct Varied {
        float value = 0;
        float variance = 0;

        float draw() const;
    };

    /// Nothing for a file that is missing or damaged, which is reported.
    static std::optional<ParticleSettings> load(const std::string& file);

    std::string texture;
    float duration = -1;
    float rate = 30;
    int burst = 0;
    int maxParticles = 200;
    Vec2 area;
    float gap = 0;
    Varied life{1};
    Varied angle{90};
    Varied speed;
    Vec2 gravity;
    float drag = 0;
    Varied startSize{32};
    std::optional<Varied> endSize;
    Varied rotation;
    Varied spin;
    bool alignToMotion = false;
    std::vector<Rgba> colors;
    std::optional<Rgba> endColor;
    float fadeIn = 0.1f;
    float fadeOut = 0.4f;
    bool additive = false;
    bool attached = false;
};

}  // namespace engine
