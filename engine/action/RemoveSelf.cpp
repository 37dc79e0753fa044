/*
 * Detaches the target from within update; as that stops this very action, nothing here touches the
 * target afterwards.
 */
#include "engine/action/RemoveSelf.h"

#include "engine/scene/Node.h"

namespace engine {

RemoveSelf* RemoveSelf::create() {
    return autoreleased(new RemoveSelf());
}

void RemoveSelf::update(float t) {
    target->removeFromParentAndCleanup(true);
}

RemoveSelf* RemoveSelf::clone() const {
    return tagged(create());
}

} // namespace engine
