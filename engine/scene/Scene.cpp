/*
 * Defines the count that each Scene constructor raises, starting from zero.
 */
#include "engine/scene/Scene.h"

namespace engine {

std::uint64_t Scene::builtCount_ = 0;

}  // namespace engine
