#pragma once

#include <string>
#include <vector>

#include "engine/scene/Director.h"

// Ways to look at the running game from outside.

/// The class that a scene is known by: its own, or that of the layer it holds.
std::string sceneClassOf(const engine::Scene& scene);

/// The class of the running scene; empty during a fade.
std::string runningSceneClass();

/// The nodes of that type in the running scene that are not hidden, bottommost first.
template <class T>
std::vector<T*> shownNodes() {
    std::vector<T*> found;
    if (engine::Scene* scene = engine::director().getRunningScene()) {
        scene->forEachInDrawOrder([&](engine::Node& node) {
            if (auto* match = dynamic_cast<T*>(&node); match && node.isShown()) {
                found.push_back(match);
            }
        });
    }
    return found;
}

/// The topmost of `shownNodes`, or null.
template <class T>
T* findShown() {
    const std::vector<T*> found = shownNodes<T>();
    return found.empty() ? nullptr : found.back();
}

/// The visible node of that name; of several, the first that a search from the root meets.
engine::Node* findShownNamed(const std::string& name);
