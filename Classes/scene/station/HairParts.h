#pragma once

#include <string>

#include "Classes/frame/GameData.h"

// The names of the model's hair bones, and of the pictures that go on them.

/// The style station shows a braid or bun on this bone; from the dye station on it holds the
/// highlights of that piece, which is then on `kDyedPieceBone`.
inline constexpr const char* kChosenPieceBone = "bianzi_1";
inline constexpr const char* kDyedPieceBone = "bianzi_2";

// The kinds of `_HairData`.
inline constexpr const char* kPureColour = "pure";
inline constexpr const char* kMixedColour = "mix";

inline constexpr int kStraightStyle = 8;
inline constexpr int kShortestHair = 1;
inline constexpr int kLongestHair = 4;

/// The bone of a hair section, counted from 1.
std::string partBone(int number);
/// The bone of a section's highlights.
std::string strandBone(int number);
/// The number that ends a section's or strand's name; 0 when there is none.
int partNumber(const std::string& bone);
/// The picture of a section in that state.
std::string partPicture(int number, const _HairData& hair);
