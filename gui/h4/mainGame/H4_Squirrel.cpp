/*
 * Builds the squirrel node: init() centres it on its position, then attaches the looped sprite
 * that run() restarts.
 */
#include "gui/h4/mainGame/H4_Squirrel.h"

#include "gui/h4/mainGame/H4_ActorUtil.h"

H4_Squirrel* H4_Squirrel::create() {
    auto* squirrel = new H4_Squirrel();
    return engine::autoreleasedIf(squirrel, squirrel->init());
}

bool H4_Squirrel::init() {
    if (!Node::init()) {
        return false;
    }
    h4::centreOnPosition(this);
    sprite.attach(this, "h4/f1.png", "s_run");
    return true;
}
