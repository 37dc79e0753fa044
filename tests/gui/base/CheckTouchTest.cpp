/*
 * Checks that CheckTouch::checkTouch measures a touch against the node's own rectangle, with
 * scale, rotation, anchor and the parent's scale all taken into account. A table pairs each shape
 * with points and the expected answers. For each shape the test builds a parent and a child in the
 * scene, asks about every point through hits and takes the pair out again.
 */
#include "gui/base/CheckTouch.h"

#include <vector>

#include "engine/runtime/Touch.h"
#include "tests/support/EngineFixture.h"

namespace {

class CheckTouchTest : public EngineFixture {
protected:
    bool hits(engine::Node* node, engine::Vec2 point) {
        engine::RefPtr<engine::Touch> touch = engine::Touch::create(0, point);
        return CheckTouch::checkTouch(node, touch);
    }
};

struct Shape {
    const char* name;
    float scale;
    // Degrees, clockwise when positive.
    float rotation;
    bool anchorInTheMiddle; ///< positioned by its centre, as sprites are
    float parentScale;
};

struct Probe {
    engine::Vec2 point;
    bool inside;
};

struct Case {
    Shape shape;
    std::vector<Probe> probes;
};

// Edges count as inside: the plain node covers x 200 to 300 and y 300 to 350, so (300, 350) hits
// and (300.5, 320) misses. Scale two stretches it to x 200 to 400 and y 300 to 400. A parent at
// half scale halves the position as well as the size, which gives x 100 to 150 and y 150 to 175.
TEST_F(CheckTouchTest, TellsWhetherATouchLiesInTheNodesOwnRectangle) {
    // Every node is 100 x 50, placed at (200, 300) in its parent.
    const Case cases[] = {
        {{"plain", 1, 0, false, 1},
         {{{200, 300}, true},
          {{300, 350}, true},
          {{300, 320}, true},
          {{250, 350}, true},
          {{300.5f, 320}, false},
          {{250, 350.5f}, false},
          {{199.5f, 320}, false}}},
        {{"anchored in the middle", 1, 0, true, 1},
         {{{250, 325}, true}, {{150, 275}, true}, {{251, 300}, false}, {{300, 340}, false}}},
        {{"scaled twice", 2, 0, false, 1},
         {{{400, 400}, true}, {{390, 390}, true}, {{401, 350}, false}, {{350, 401}, false}}},
        {{"inside a parent at half scale", 1, 0, false, 0.5f},
         {{{150, 175}, true}, {{100, 150}, true}, {{151, 160}, false}, {{250, 325}, false}}},
        // A quarter turn clockwise about the bottom-left corner lays the node down below its
        // position: x 200 to 250, y 200 to 300.
        {{"turned a quarter clockwise", 1, 90, false, 1},
         {{{240, 210}, true}, {{210, 290}, true}, {{290, 320}, false}, {{240, 310}, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape.name);
        auto* parent = engine::Node::create();
        parent->setScale(c.shape.parentScale);
        scene()->addChild(parent);
        auto* node = engine::Node::create();
        node->setContentSize({100, 50});
        // Makes (200, 300) the node's centre instead of its bottom-left corner, so it reaches from
        // (150, 275) to (250, 325).
        if (c.shape.anchorInTheMiddle) {
            node->setIgnoreAnchorPointForPosition(false);
            node->setAnchorPoint({0.5f, 0.5f});
        }
        node->setScale(c.shape.scale);
        node->setRotation(c.shape.rotation);
        node->setPosition(200, 300);
        parent->addChild(node);
        for (const Probe& probe : c.probes) {
            EXPECT_EQ(hits(node, probe.point), probe.inside) << probe.point.x << ", " << probe.point.y;
        }
        parent->removeFromParent();
    }
}

} // namespace
