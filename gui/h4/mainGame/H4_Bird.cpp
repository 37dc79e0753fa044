#include "gui/h4/mainGame/H4_Bird.h"

#include "engine/scene/Sprite.h"

H4_Bird* H4_Bird::create() {
    return h4::createActor<H4_Bird>();
}

bool H4_Bird::init() {
    if (!Node::init()) {
        return false;
    }
    h4::centreOnPosition(this);
    sprite = engine::Sprite::create("h4/c1.png");
    addChild(sprite);
    return true;
}

void H4_Bird::fly() {
    h4::playLoop(sprite, "h4/c1.png", "fly");
}

const engine::Size& H4_Bird::getContentSize() const {
    return sprite->getContentSize();
}

engine::Rect H4_Bird::getBirdRect() const {
    return h4::centredBox(getPosition(), sprite->getContentSize());
}
