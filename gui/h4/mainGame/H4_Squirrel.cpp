#include "gui/h4/mainGame/H4_Squirrel.h"

#include "engine/scene/Sprite.h"

H4_Squirrel* H4_Squirrel::create() {
    return h4::createActor<H4_Squirrel>();
}

bool H4_Squirrel::init() {
    if (!Node::init()) {
        return false;
    }
    h4::centreOnPosition(this);
    sprite = engine::Sprite::create("h4/f1.png");
    addChild(sprite);
    return true;
}

void H4_Squirrel::run() {
    h4::playLoop(sprite, "h4/f1.png", "s_run");
}

const engine::Size& H4_Squirrel::getContentSize() const {
    return sprite->getContentSize();
}

engine::Rect H4_Squirrel::getSquirrelRect() const {
    return h4::centredBox(getPosition(), sprite->getContentSize());
}
