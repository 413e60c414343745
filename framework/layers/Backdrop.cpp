/*
 * Centres a picture on the visible screen and enlarges it until it covers both sides.
 */
#include "framework/layers/Backdrop.h"

#include "engine/scene/Director.h"

using namespace engine;

Backdrop* Backdrop::create(const std::string& file) {
    Backdrop* backdrop = pooled(new Backdrop);
    backdrop->setPosition(director().getVisibleSize().centre());
    backdrop->show(file);
    return backdrop;
}

void Backdrop::show(const std::string& file) {
    if (!setPicture(file)) return;
    const Size screen = director().getVisibleSize();
    const Size picture = getContentSize();
    // A 1000 x 500 picture on a 1200 x 800 screen gets max(1, 1.2, 1.6) = 1.6. The 1 keeps larger
    // pictures from shrinking.
    setScale(std::max({1.0f, screen.width / picture.width, screen.height / picture.height}));
}
