/*
 * Plays effects one after another by chaining call-backs onto their actions. The main sequence
 * ends in a call that plays the end action, if there is one, and the end of that leads to
 * onEffectEnd, which starts the next effect. Each effect is prepared with setEffect before it is
 * started, either by its owner or by the effect ahead of it.
 */
#include "utils/EffectUtil.h"

#include <cassert>

#include "engine/action/CallFunc.h"
#include "engine/action/Sequence.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

bool EffectUtil::init() {
    Layer::init();
    endAction = nullptr;
    next = nullptr;
    return true;
}

void EffectUtil::setEffect(engine::Node* effectNode, engine::FiniteTimeAction* action) {
    setEffect(effectNode, action, nullptr, nullptr);
}

void EffectUtil::setEffect(engine::Node* effectNode, engine::FiniteTimeAction* action,
                           engine::FiniteTimeAction* effectEndAction) {
    setEffect(effectNode, action, effectEndAction, nullptr);
}

void EffectUtil::setEffect(engine::Node* effectNode, engine::FiniteTimeAction* action,
                           engine::FiniteTimeAction* effectEndAction, EffectUtil* nextEffect) {
    assert(effectNode && action && "setEffect needs a node and an action");
    assert(!node && "setEffect is called once per effect");
    // Released by onEffectEnd.
    retain();
    next = nextEffect;
    endAction = effectEndAction;
    node = effectNode;
    // Built here but run only by startEffect; the RefPtr keeps the sequence alive in between.
    mainSequence =
        engine::Sequence::create(action, engine::CallFunc::create([this] { runEffectEndAction(node); }));
    addChild(node);
}

void EffectUtil::startEffect() {
    assert(mainSequence && "startEffect needs setEffect first, and runs once");
    node->runAction(mainSequence.get());
    // Clearing the pointer is what lets the assert above catch a second start.
    mainSequence = nullptr;
    setPosition(0.0f, 0.0f);
    engine::Director::getInstance()->getRunningScene()->addChild(this, kZOrder);
}

void EffectUtil::runEffectEndAction(engine::Node* sender) {
    if (!endAction) {
        onEffectEnd(sender);
        return;
    }
    // The new sequence now holds the end action, so the member can be cleared after it.
    node->runAction(
        engine::Sequence::create(endAction.get(), engine::CallFunc::create([this] { onEffectEnd(node); })));
    endAction = nullptr;
}

void EffectUtil::onEffectEnd(engine::Node*) {
    if (next) {
        next->startEffect();
    }
    removeFromParent();
    // Has to stay last: it may drop the final reference and destroy this object, so no member may
    // be touched after it.
    release();
}
