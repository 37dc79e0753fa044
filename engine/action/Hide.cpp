/*
 * Hides the target in update, whatever the progress; with no settings to copy, a clone is built
 * afresh.
 */
#include "engine/action/Hide.h"

#include "engine/scene/Node.h"

namespace engine {

Hide* Hide::create() {
    return autoreleased(new Hide());
}

void Hide::update(float t) {
    target->setVisible(false);
}

Hide* Hide::clone() const {
    return tagged(create());
}

} // namespace engine
