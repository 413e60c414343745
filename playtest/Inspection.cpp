/*
 * Looks only at the running scene and names classes by their run-time type.
 */
#include "playtest/Inspection.h"

#include <cxxabi.h>

#include <memory>
#include <typeinfo>

using namespace engine;

std::string sceneClassOf(const Scene& scene) {
    // The exact type is compared, so a subclass of `Scene` keeps its own name; a plain `Scene`
    // with children is named after the first.
    const bool isWrapper = typeid(scene) == typeid(Scene) && !scene.getChildren().empty();
    const Node* known = &scene;
    if (isWrapper) known = scene.getChildren().front();
    // The demangled name is allocated with `malloc`, hence `free` as the deleter.
    const std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(*known).name(), nullptr, nullptr, nullptr), std::free);
    return name.get();
}

std::string runningSceneClass() {
    const Scene* scene = director().getRunningScene();
    return scene && !director().isInTransition() ? sceneClassOf(*scene) : "";
}

Node* findShownNamed(const std::string& name) {
    const Scene* scene = director().getRunningScene();
    if (!scene) return nullptr;
    return scene->findDescendantIf(
        [&](Node& node) { return node.getName() == name && node.isShown(); });
}
