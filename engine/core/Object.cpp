#include "engine/core/Object.h"

#include <limits>
#include <vector>

namespace engine {
namespace {

/// The count of an object under destruction: a `Ref` taken by its destructor can't free it again.
constexpr int kDying = std::numeric_limits<int>::max() / 2;

std::vector<Ref<const Object>>& releasePool() {
    static auto& pool = *new std::vector<Ref<const Object>>;
    return pool;
}

}  // namespace

Object::~Object() {
    if (alive_) *alive_ = false;
}

void Object::release() const {
    if (--references_ > 0) return;
    references_ = kDying;
    if (alive_) *alive_ = false;
    delete this;
}

const std::shared_ptr<bool>& Object::aliveFlag() const {
    if (!alive_) alive_ = std::make_shared<bool>(references_ < kDying);
    return alive_;
}

void keepForThisStep(Ref<const Object> object) {
    if (object && object->getReferenceCount() < kDying) releasePool().push_back(std::move(object));
}

void drainReleasePool() {
    // A destructor may hand further objects to the pool.
    while (!releasePool().empty()) std::exchange(releasePool(), {});
}

}  // namespace engine
