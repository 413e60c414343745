/*
 * Makes a pooled sprite 340 units above the visible screen's centre, so the caller has nothing to
 * free when the picture fails.
 */
#include "Classes/scene/station/DecorationOverlay.h"

#include "engine/scene/Director.h"

using namespace engine;

namespace {

constexpr Vec2 kCrownFromCentre{1, 340};

}  // namespace

DecorationOverlay* DecorationOverlay::create(const std::string& picture) {
    DecorationOverlay* overlay = pooled(new DecorationOverlay);
    overlay->setPosition(director().getVisibleSize().centre() + kCrownFromCentre);
    return overlay->setPicture(picture) ? overlay : nullptr;
}
