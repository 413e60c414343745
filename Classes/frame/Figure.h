#pragma once

#include <string>
#include <vector>

#include "engine/skeleton/SkeletonAnimation.h"

/// The animation that the figures of the chooser, the map and the loading screen stand in.
inline constexpr const char* kIdleAnimation = "01";

/// The skeleton of a folder, placed and looping an animation. Null when it can't be loaded.
engine::SkeletonAnimation* createFigure(const std::string& folder, const std::string& animation,
                                        engine::Vec2 position);

/// Starts decoding the pictures of the folders' skeletons, side by side, before they are created.
void prepareFigures(const std::vector<std::string>& folders);
