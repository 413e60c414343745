#pragma once

namespace engine {

enum class BlendFactor { Zero, One, SourceAlpha, OneMinusSourceAlpha };

/// What is drawn and what is already there are multiplied by these, and added.
struct Blend {
    BlendFactor source;
    BlendFactor destination;

    constexpr bool operator==(const Blend&) const = default;
};

inline constexpr Blend kBlendPremultiplied{BlendFactor::One, BlendFactor::OneMinusSourceAlpha};
inline constexpr Blend kBlendAdditive{BlendFactor::One, BlendFactor::One};
inline constexpr Blend kBlendReplace{BlendFactor::One, BlendFactor::Zero};

}  // namespace engine
