#include "gui/h4/mainGame/H4_Emnemy.h"

#include "engine/action/MoveBy.h"
#include "engine/action/Place.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/Sequence.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "gui/h4/mainGame/H4_ActorUtil.h"
#include "gui/h4/mainGame/H4_Constants.h"

H4_Emnemy* H4_Emnemy::create() {
    auto* archer = new H4_Emnemy();
    return engine::autoreleasedIf(archer, archer->init());
}

bool H4_Emnemy::init() {
    if (!Node::init()) {
        return false;
    }
    h4::centreOnPosition(this);

    arrow = engine::Sprite::create("h4/ar.png");
    arrow->setPositionY(h4::kArrowY);
    arrow->setVisible(false);
    addChild(arrow);

    body = engine::Sprite::create("h4/ninja.png");
    addChild(body);
    // Made now, so that the first shot of an archer from a pool filled beforehand allocates nothing.
    makeArrowFlight();
    return true;
}

void H4_Emnemy::makeArrowFlight() {
    const float width = engine::Director::getInstance()->getVisibleSize().width;
    arrowFlight = engine::RepeatForever::create(engine::Sequence::create(
        engine::Place::create(engine::Vec2(h4::kArrowStartX, h4::kArrowY)),
        engine::MoveBy::create(h4::kArrowFlightTime, engine::Vec2(h4::kArrowShortfall - width, 0.0f))));
    arrowFlightWidth = width;
}

void H4_Emnemy::fireArrow() {
    arrow->stopAllActions();
    // The flight's first step only runs on the next action update: put the arrow at its start now,
    // so a reused archer never shows (or hits with) the arrow where its last flight left it.
    arrow->setPosition(h4::kArrowStartX, h4::kArrowY);
    arrow->setVisible(true);
    if (arrowFlightWidth != engine::Director::getInstance()->getVisibleSize().width) {
        makeArrowFlight();
    }
    arrow->runAction(arrowFlight);
}

void H4_Emnemy::hideArrow() {
    arrow->stopAllActions();
    arrow->setVisible(false);
}

const engine::Size& H4_Emnemy::getContentSize() const {
    return body->getContentSize();
}

engine::Rect H4_Emnemy::getEmnemyRect() const {
    return h4::centredBox(getPosition(), body->getContentSize());
}

engine::Rect H4_Emnemy::getArrowRect() const {
    const engine::Size& size = arrow->getContentSize();
    return {getPositionX() + arrow->getPositionX() - size.width / 2, getPositionY() - size.height / 2,
            size.width, size.height};
}
