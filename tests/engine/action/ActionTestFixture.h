#pragma once

#include "engine/director/Director.h"
#include "engine/runtime/ActionManager.h"
#include "engine/scene/Node.h"
#include "tests/support/EngineFixture.h"

/// A running scene plus helpers for action tests. Frames are a sixteenth of a second, so the
/// durations used here (multiples of 1/16 s) sum without rounding.
class ActionTest : public EngineFixture {
protected:
    static constexpr float kDt = 1.0f / 16.0f; // seconds per frame

    /// A plain node in the running scene at position; the scene holds it.
    engine::Node* addNode(const engine::Vec2& position = engine::Vec2::ZERO) {
        engine::Node* node = engine::Node::create();
        node->setPosition(position);
        scene()->addChild(node);
        return node;
    }

    void frames(int count, float dt = kDt) { step(count, dt); }

    engine::ActionManager* actionManager() const {
        return engine::Director::getInstance()->getActionManager();
    }
};
