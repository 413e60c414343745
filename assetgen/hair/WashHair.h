#pragma once

#include "assetgen/hair/Sheet.h"

namespace assetgen::hair {

// The wash station shows all the hair as one picture over the model, so each of these leaves out
// what lies behind her `body`.

/// The initial hair, clean and shining.
Sheet drawDryHair(const Image& body);

/// Dark, flat and clumped.
Sheet drawWetHair(const Image& body);

/// The tangles of the messy hair, soaked and clean. Laid over it, this hides the dirt.
Sheet drawRinsedHair(const Image& body);

/// Dull and tangled, with stray hairs that differ with the seed, and kept far enough from the eyes
/// that the foam put on it covers neither.
Sheet drawMessyHair(const Image& body, int seed);

/// Takes some of the colour out of a picture of hair.
Image dulled(Image hair);

/// Streaks of cream that lie on the hair.
Image drawConditioner();

}  // namespace assetgen::hair
