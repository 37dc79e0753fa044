#include "gui/h4/mainGame/H4_Bird.h"

H4_Bird* H4_Bird::create() {
    return h4::createActor<H4_Bird>();
}

bool H4_Bird::init() {
    if (!Node::init()) {
        return false;
    }
    h4::centreOnPosition(this);
    sprite.attach(this, "h4/c1.png", "fly");
    return true;
}
