/*
 * Checks that a parallax node places each child at the child's own offset plus the node's position
 * scaled by the child's ratio, once a step has run after each move.
 */
#include <gtest/gtest.h>

#include "engine/scene/ParallaxNode.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

class ParallaxNodeTest : public EngineFixture {};

TEST_F(ParallaxNodeTest, ChildSitsAtOffsetPlusDisplacementTimesRatio) {
    ParallaxNode* parallax = ParallaxNode::create();
    Node* far = Node::create();
    Node* near = Node::create();
    parallax->addChild(far, -1, Vec2(0.5f, 0.1f), Vec2(0, 100));
    parallax->addChild(near, 1, Vec2(1, 1), Vec2(10, 0));
    scene()->addChild(parallax);

    struct Case {
        Vec2 displacement;
    } cases[] = {{{0, 0}}, {{-200, 0}}, {{-200, -1000}}, {{37, 12}}};
    for (const Case& c : cases) {
        parallax->setPosition(c.displacement);
        step();
        // With the node at (-200, -1000), the ratio (0.5, 0.1) gives x = 0 - 100 = -100 and y =
        // 100 - 100 = 0.
        Vec2 farWorld = far->convertToWorldSpace({0, 0});
        EXPECT_FLOAT_EQ(farWorld.x, 0 + c.displacement.x * 0.5f);
        EXPECT_FLOAT_EQ(farWorld.y, 100 + c.displacement.y * 0.1f);
        Vec2 nearWorld = near->convertToWorldSpace({0, 0});
        EXPECT_FLOAT_EQ(nearWorld.x, 10 + c.displacement.x);
        EXPECT_FLOAT_EQ(nearWorld.y, c.displacement.y);
    }
    // The further move and step make the node update once more with this child gone.
    near->removeFromParent();
    parallax->setPosition(5, 5);
    step();
    EXPECT_EQ(parallax->getChildrenCount(), 1u);
}
