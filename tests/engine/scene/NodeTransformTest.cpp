/*
 * Checks how position, anchor, scale, rotation and skew combine into a node's transform, and that
 * stored transforms never survive a change they depend on. The first tests compare mapped points
 * with numbers worked out by hand, within a small tolerance. The later ones compare bit for bit:
 * one node or tree is measured or drawn before it is changed, a second gets the same settings
 * before its first use, and both must agree exactly. Tests that read drawn corners need a step()
 * after each change, because the draw list is filled by running a frame.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/runtime/Texture.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempAssetDir.h"

using namespace engine;

namespace {

// Sines, cosines and tangents leave small float errors in the hand-worked cases, so those are not
// compared exactly.
constexpr float kTolerance = 1e-3f;

// The first argument is evaluated once and kept in v, so the expected values must not refer to a
// variable of that name. The do-while makes the macro a single statement, usable after an if
// without braces.
#define EXPECT_VEC2_NEAR(actual, ex, ey)                                                                     \
    do {                                                                                                     \
        Vec2 v = (actual);                                                                                   \
        EXPECT_NEAR(v.x, (ex), kTolerance);                                                                  \
        EXPECT_NEAR(v.y, (ey), kTolerance);                                                                  \
    } while (0)

/// A node with a content size that honours its anchor, as sprites and labels do.
Node* box(float width, float height) {
    Node* node = Node::create();
    node->setContentSize(Size(width, height));
    node->setIgnoreAnchorPointForPosition(false);
    node->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return node;
}

// The cases fill this by position, so the order of the fields is part of the table. Angles are in
// degrees and rotation is clockwise. The last two points are used in both directions, local to
// world and back, so a case needs a transform that can be inverted: a scale of 0 would fail the
// way back.
struct TransformCase {
    const char* name;
    Vec2 position;
    Vec2 anchor;
    bool ignoreAnchor;
    float scaleX, scaleY, rotation, skewX, skewY;
    Vec2 local;
    Vec2 expectedWorld;
};

// Kept apart from NodeTransform because a TEST_F supplies no parameter. The interface class is
// enough here, as EngineFixture already brings in the test base.
class SingleNodeTransform : public EngineFixture, public ::testing::WithParamInterface<TransformCase> {};

class NodeTransform : public EngineFixture {};

} // namespace

// Each case puts a 100 x 50 node under the origin and maps one local point.
TEST_P(SingleNodeTransform, MapsALocalPointToTheParent) {
    const TransformCase& c = GetParam();
    Node* node = box(100, 50);
    node->setPosition(c.position);
    node->setAnchorPoint(c.anchor);
    node->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
    node->setScale(c.scaleX, c.scaleY);
    node->setRotation(c.rotation);
    node->setSkewX(c.skewX);
    node->setSkewY(c.skewY);
    // The node has no parent, so world space is the same as its parent space.
    EXPECT_VEC2_NEAR(node->convertToWorldSpace(c.local), c.expectedWorld.x, c.expectedWorld.y);
    Vec2 back = node->convertToNodeSpace(c.expectedWorld);
    EXPECT_VEC2_NEAR(back, c.local.x, c.local.y);
}

// A point is taken relative to the anchor, transformed, and then moved to the position.
// ScaleAroundAnchor: (100, 50) less the anchor (50, 25) is (50, 25), times (2, 3) gives (100, 75).
// When the anchor is ignored, the anchor offset is added back, so it remains the pivot: in
// IgnoredAnchorStillPivotsRotation (0, 0) becomes (-50, -25), a half turn makes it (50, 25), and
// adding (50, 25) gives (100, 50). The generator turns names into test names, so they must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SingleNodeTransform,
    ::testing::Values(
        TransformCase{"AnchorMiddlePutsCentreAtPosition",
                      {200, 300},
                      {0.5f, 0.5f},
                      false,
                      1,
                      1,
                      0,
                      0,
                      0,
                      {50, 25},
                      {200, 300}},
        TransformCase{"AnchorBottomLeft", {200, 300}, {0, 0}, false, 1, 1, 0, 0, 0, {0, 0}, {200, 300}},
        TransformCase{"AnchorTopRight", {200, 300}, {1, 1}, false, 1, 1, 0, 0, 0, {0, 0}, {100, 250}},
        TransformCase{"IgnoredAnchorPutsCornerAtPosition",
                      {200, 300},
                      {0.5f, 0.5f},
                      true,
                      1,
                      1,
                      0,
                      0,
                      0,
                      {0, 0},
                      {200, 300}},
        TransformCase{"ScaleAroundAnchor", {0, 0}, {0.5f, 0.5f}, false, 2, 3, 0, 0, 0, {100, 50}, {100, 75}},
        TransformCase{"MirroredX", {0, 0}, {0.5f, 0.5f}, false, -1, 1, 0, 0, 0, {100, 25}, {-50, 0}},
        TransformCase{"RotationIsClockwise", {0, 0}, {0, 0}, false, 1, 1, 90, 0, 0, {10, 0}, {0, -10}},
        TransformCase{
            "RotationAroundAnchor", {10, 10}, {0.5f, 0.5f}, false, 1, 1, 180, 0, 0, {100, 50}, {-40, -15}},
        TransformCase{"IgnoredAnchorStillPivotsRotation",
                      {0, 0},
                      {0.5f, 0.5f},
                      true,
                      1,
                      1,
                      180,
                      0,
                      0,
                      {0, 0},
                      {100, 50}},
        TransformCase{"SkewXShiftsByHeight", {0, 0}, {0, 0}, false, 1, 1, 0, 45, 0, {0, 10}, {10, 10}},
        TransformCase{"SkewYShiftsByWidth", {0, 0}, {0, 0}, false, 1, 1, 0, 0, 45, {10, 0}, {10, 10}}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(NodeTransform, NestedParentsComposeAnchorScaleRotationAndPosition) {
    Node* grand = Node::create();
    grand->setPosition(100, 100);
    grand->setScale(2);
    Node* parent = box(40, 20);
    parent->setPosition(10, 0);
    parent->setRotation(90);
    grand->addChild(parent);
    Node* child = box(10, 10);
    child->setPosition(40, 20); // the parent's top-right corner
    parent->addChild(child);

    // The child's centre is the parent's top-right corner, (20, 10) from the parent's centre; a
    // clockwise quarter turn maps that to (10, -20), doubled to (20, -40) around (120, 100).
    EXPECT_VEC2_NEAR(child->convertToWorldSpace({5, 5}), 140, 60);
    EXPECT_VEC2_NEAR(child->convertToNodeSpace({140, 60}), 5, 5);

    // The bounding box is in the space of the node's own parent, so the outer scale of 2 is not in
    // it. The 40 x 20 box turned by a quarter is 20 x 40 around (10, 0): x from 0 to 20, y from
    // -20 to 20. This variable hides the box() helper for the rest of the test.
    Rect box = parent->getBoundingBox();
    EXPECT_NEAR(box.getMinX(), 0, kTolerance);
    EXPECT_NEAR(box.getMinY(), -20, kTolerance);
    EXPECT_NEAR(box.size.width, 20, kTolerance);
    EXPECT_NEAR(box.size.height, 40, kTolerance);
}

TEST_F(NodeTransform, ChangingAParentMovesItsChildrenInWorldSpace) {
    Node* parent = Node::create();
    Node* child = Node::create();
    child->setPosition(5, 5);
    parent->addChild(child);
    // Asking once before the parent moves gives the child a result that would be stale afterwards
    // if it were kept.
    EXPECT_VEC2_NEAR(child->convertToWorldSpace({0, 0}), 5, 5);
    parent->setPosition(100, 0);
    EXPECT_VEC2_NEAR(child->convertToWorldSpace({0, 0}), 105, 5);
    parent->setScale(0);
    // A degenerate transform maps everything to the origin.
    EXPECT_VEC2_NEAR(child->convertToNodeSpace({1, 1}), 0, 0);
}

TEST_F(NodeTransform, DrawnCornersFollowAParentMovedBetweenFrames) {
    TempAssetDir files;
    files.writePng("red.png", 20, 10);
    files.useAsAssetRoot();
    Layer* layer = Layer::create();
    scene()->addChild(layer);
    Sprite* sprite = Sprite::create("red.png");
    sprite->setPosition(100, 100);
    layer->addChild(sprite);
    step();
    auto firstQuad = [] {
        auto quads = Director::getInstance()->getDrawList().getQuads();
        // ASSERT can't be used in a lambda that returns a value, so the count is only expected and
        // an empty list yields a default quad.
        EXPECT_EQ(quads.size(), 1u);
        return quads.empty() ? DrawQuad{} : quads[0];
    };
    // Corner 0 is the bottom left: (100, 100) less half of 20 x 10. Corner 3 is the top right.
    EXPECT_VEC2_NEAR(firstQuad().corners[0], 90, 95);

    // Only the layer moves, so the sprite's corners have to follow without any call on the sprite.
    layer->setPosition(0, -50);
    step();
    EXPECT_VEC2_NEAR(firstQuad().corners[0], 90, 45);
    EXPECT_VEC2_NEAR(firstQuad().corners[3], 110, 55);

    // Hidden while the parent moves, then shown: drawn where the parent is now.
    sprite->setVisible(false);
    step();
    layer->setPosition(0, 0);
    // This frame runs with the layer already moved and the sprite still hidden, so the sprite
    // can't rely on having been drawn when its parent changed.
    step();
    sprite->setVisible(true);
    step();
    EXPECT_VEC2_NEAR(firstQuad().corners[0], 90, 95);
}

namespace {

/// The six numbers of a transform, bit for bit.
std::vector<uint32_t> bitsOf(const AffineTransform& t) {
    std::vector<uint32_t> bits;
    for (float value : {t.a, t.b, t.c, t.d, t.tx, t.ty}) {
        // Bits are stricter than ==, which treats 0.0 and -0.0 as equal.
        bits.push_back(std::bit_cast<uint32_t>(value));
    }
    return bits;
}

} // namespace

// A node keeps the turned, skewed and scaled part of its transform while only its place changes;
// every change must give the transform a node set up that way from the start has.
TEST_F(NodeTransform, KeptTransformIsRedoneByEveryChangeOfWhatItRestsOn) {
    struct Pose {
        const char* name;
        std::function<void(Node*)> set;
    };
    const Pose starts[] = {
        {"upright",
         [](Node*) {
         }},
        {"turned",
         [](Node* node) {
             node->setRotation(30);
         }},
        {"turned, skewed and scaled",
         [](Node* node) {
             node->setRotation(-200);
             node->setSkewX(10);
             node->setSkewY(-4);
             node->setScale(1.5f, 0.75f);
         }},
    };
    // The values are absolute, so "turned further" ends at 75 from any start. Some pairs change
    // nothing, such as "turned upright" after "upright", and must leave the transform as it was.
    const Pose changes[] = {
        {"moved",
         [](Node* node) {
             node->setPosition(-3.5f, 81);
         }},
        {"moved along x",
         [](Node* node) {
             node->setPositionX(44);
         }},
        {"turned further",
         [](Node* node) {
             node->setRotation(75);
         }},
        {"turned upright",
         [](Node* node) {
             node->setRotation(0);
         }},
        {"scaled",
         [](Node* node) {
             node->setScale(2);
         }},
        {"mirrored",
         [](Node* node) {
             node->setScaleX(-1);
         }},
        {"squashed",
         [](Node* node) {
             node->setScaleY(0.5f);
         }},
        {"skewed",
         [](Node* node) {
             node->setSkewX(20);
         }},
        {"unskewed",
         [](Node* node) {
             node->setSkewX(0);
         }},
        {"skewed along y",
         [](Node* node) {
             node->setSkewY(15);
         }},
        {"anchored elsewhere",
         [](Node* node) {
             node->setAnchorPoint({0.2f, 0.9f});
         }},
        {"resized",
         [](Node* node) {
             node->setContentSize({30, 70});
         }},
        {"placed by its corner",
         [](Node* node) {
             node->setIgnoreAnchorPointForPosition(true);
         }},
    };
    for (const Pose& start : starts) {
        for (const Pose& change : changes) {
            SCOPED_TRACE(std::string(start.name) + ", then " + change.name);
            Node* kept = box(100, 50);
            kept->setPosition(200, 300);
            start.set(kept);
            // The result is dropped on purpose. The call makes the node work out its transform
            // before the change, which is what separates it from the fresh node below.
            kept->getNodeToParentTransform();
            change.set(kept);
            Node* fresh = box(100, 50);
            fresh->setPosition(200, 300);
            start.set(fresh);
            change.set(fresh);
            EXPECT_EQ(bitsOf(kept->getNodeToParentTransform()), bitsOf(fresh->getNodeToParentTransform()));
        }
    }
}

// What the visit keeps (a node's transforms) must follow its parent and its place in the tree.
TEST_F(NodeTransform, DrawnCornersMatchAFreshTreeAfterEveryChange) {
    // Four bytes for each of the 4 x 4 pixels, all 255, so no image file is needed.
    RefPtr<Texture> texture = Texture::create("white", 4, 4, std::vector<uint8_t>(4 * 4 * 4, 255));
    struct Tree {
        Node* left;
        Node* right;
        Sprite* sprite;
    };
    // Two turned parents and a turned, moving sprite under the left one.
    auto build = [&] {
        Tree tree{box(40, 40), box(40, 40), Sprite::createWithTexture(texture)};
        tree.left->setPosition(100, 200);
        tree.left->setRotation(30);
        tree.right->setPosition(400, 200);
        tree.right->setRotation(-50);
        tree.right->setScale(2);
        tree.sprite->setPosition(10, 5);
        tree.sprite->setRotation(15);
        tree.left->addChild(tree.sprite);
        scene()->addChild(tree.left);
        scene()->addChild(tree.right);
        return tree;
    };
    struct Change {
        const char* name;
        std::function<void(Tree&)> apply;
    };
    const Change changes[] = {
        {"the sprite moved",
         [](Tree& t) {
             t.sprite->setPosition(-20, 8);
         }},
        {"the parent turned",
         [](Tree& t) {
             t.left->setRotation(95);
         }},
        {"the parent moved",
         [](Tree& t) {
             t.left->setPosition(120, 260);
         }},
        {"the parent's anchor moved",
         [](Tree& t) {
             t.left->setAnchorPoint({0, 1});
         }},
        {"the sprite moved to the other parent",
         [](Tree& t) {
             // Removal may drop the last reference to the sprite, so this one keeps it alive until
             // the other parent takes it.
             RefPtr<Node> keep = t.sprite;
             t.sprite->removeFromParentAndCleanup(false);
             t.right->addChild(t.sprite);
         }},
        {"the sprite turned upright",
         [](Tree& t) {
             t.sprite->setRotation(0);
         }},
    };
    // This tree lives through the whole test and is drawn once before the first change, so that
    // whatever a frame stores is in place.
    Tree kept = build();
    step();
    std::vector<const Change*> done;
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        change.apply(kept);
        done.push_back(&change);
        Tree fresh = build();
        // Changes add up on the kept tree, so the new tree gets all of them so far, in the same
        // order, before its first frame. After the third change, for example, it has the moved
        // sprite and the turned and moved parent.
        for (const Change* earlier : done) {
            earlier->apply(fresh);
        }
        step();
        auto quads = Director::getInstance()->getDrawList().getQuads();
        // One sprite from each tree. Their order in the list does not matter, as the comparison is
        // symmetric.
        ASSERT_EQ(quads.size(), 2u);
        for (int corner = 0; corner < 4; ++corner) {
            // A corner is two floats, so one 64-bit value compares x and y together, exactly.
            EXPECT_EQ(std::bit_cast<uint64_t>(quads[0].corners[corner]),
                      std::bit_cast<uint64_t>(quads[1].corners[corner]))
                << "corner " << corner;
        }
        // Both parents go, since the sprite may hang under either one by now. Otherwise the next
        // round would draw more than two quads.
        fresh.left->removeFromParent();
        fresh.right->removeFromParent();
    }
}
