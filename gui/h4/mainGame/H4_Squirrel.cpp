#include "gui/h4/mainGame/H4_Squirrel.h"

H4_Squirrel* H4_Squirrel::create() {
    return h4::createActor<H4_Squirrel>();
}

bool H4_Squirrel::init() {
    if (!Node::init()) {
        return false;
    }
    h4::centreOnPosition(this);
    sprite.attach(this, "h4/f1.png", "s_run");
    return true;
}
