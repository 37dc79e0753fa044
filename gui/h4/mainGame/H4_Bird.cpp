/*
 * Joins a bare node to a looped sprite: the node carries the position, the sprite the picture
 * "h4/c1.png" and the animation named "fly".
 */
#include "gui/h4/mainGame/H4_Bird.h"

#include "gui/h4/mainGame/H4_ActorUtil.h"

H4_Bird* H4_Bird::create() {
    auto* bird = new H4_Bird();
    return engine::autoreleasedIf(bird, bird->init());
}

bool H4_Bird::init() {
    if (!Node::init()) {
        return false;
    }
    h4::centreOnPosition(this);
    sprite.attach(this, "h4/c1.png", "fly");
    return true;
}
