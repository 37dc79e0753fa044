#include "engine/base/AutoreleasePool.h"

#include <algorithm>

#include "engine/base/Ref.h"

namespace engine {

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance().add(this);
    return this;
}

namespace {

// Room for what a busy frame hands over (a restart that sets a whole board up again), so that the
// first such frame in play does not grow the lists.
constexpr size_t kObjectsReserved = 1024;

} // namespace

AutoreleasePool::AutoreleasePool() {
    objects.reserve(kObjectsReserved);
    draining.reserve(kObjectsReserved);
}

AutoreleasePool& AutoreleasePool::getInstance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::add(Ref* object) {
    objects.push_back(object);
}

void AutoreleasePool::drain() {
    // Swap into a kept buffer so the frame's drain allocates nothing once both have grown.
    draining.swap(objects);
    for (Ref* object : draining) {
        object->release();
    }
    draining.clear();
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects.begin(), objects.end(), object) != objects.end();
}

} // namespace engine
