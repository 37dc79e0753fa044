/*
 * Sets visibility in update() whatever t is, so repeated calls change nothing more.
 */
#include "engine/action/Show.h"

#include "engine/scene/Node.h"

namespace engine {

Show* Show::create() {
    return autoreleased(new Show());
}

void Show::update(float t) {
    target->setVisible(true);
}

Show* Show::clone() const {
    return tagged(create());
}

} // namespace engine
