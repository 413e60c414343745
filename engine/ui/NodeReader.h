#pragma once

#include "engine/animation/TrackReader.h"

// For the layout reader only: include it from source files, never from a header.

namespace engine {

class Panel;

/// Gives `root` the properties and the descendants that a layout file describes. Throws on
/// whatever it can't use.
void readRootNode(const Json& json, Panel& root);
/// Starts decoding the pictures that the nodes show, as far down as they may be nested.
void prepareNodePictures(const Json& json);

}  // namespace engine
