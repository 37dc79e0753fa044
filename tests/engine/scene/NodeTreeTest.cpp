/*
 * Checks the node tree by building small trees, attaching them to scene() and running frames with
 * step(). Two probes make the results visible: ProbeNode appends a line to the fixture's log on
 * enter, exit, cleanup and destruction, while TagQuad carries its tag into the draw list, where
 * drawnTags() reads it back. Tests mostly compare a whole sequence, so a changed order fails just
 * as a missing call does. Ownership matters throughout: a created node is held by the autorelease
 * pool until the frame ends, so it has to be added to a parent or kept in a RefPtr to live past a
 * step().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/runtime/DrawList.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

/// Records its lifecycle calls and its destruction.
class ProbeNode : public Node {
public:
    // The caller gets a pointer it does not own: without a parent or a RefPtr the probe is gone
    // after the next step().
    static ProbeNode* create(std::vector<std::string>* log, const std::string& id) {
        auto* node = new ProbeNode(log, id);
        return autoreleasedIf(node, node->init());
    }
    void onEnter() override {
        Node::onEnter();
        log->push_back(id + ".enter");
    }
    void onExit() override {
        Node::onExit();
        log->push_back(id + ".exit");
    }
    void cleanup() override {
        Node::cleanup();
        log->push_back(id + ".cleanup");
    }

protected:
    ProbeNode(std::vector<std::string>* sink, std::string label) : log(sink), id(std::move(label)) {}
    // Runs before Node's own destructor, so a parent logs its end before it lets go of its
    // children: "outer.destroyed" comes ahead of "inner.destroyed".
    ~ProbeNode() override { log->push_back(id + ".destroyed"); }

private:
    std::vector<std::string>* log;
    std::string id;
};

/// A node that draws a 1 x 1 quad tagged with its tag in the red channel, to read the draw order.
class TagQuad : public Node {
public:
    static TagQuad* create(int tag) {
        auto* node = new TagQuad();
        node->init();
        node->setTag(tag);
        node->autorelease();
        return node;
    }
    // Ignores the opacity and colour handed in, so a tint can never alter the tag stored in the
    // quad.
    void draw(DrawList& list, const AffineTransform& world, uint8_t, const Color3B&) override {
        // The tag is narrowed to one byte, so use tags from 0 to 255: 256 would read back as 0.
        list.addQuad(nullptr, Color4B{static_cast<uint8_t>(getTag()), 0, 0, 255}, world, Rect(0, 0, 1, 1));
    }
};

// Reads what the last step() left in the draw list. Any quad from another kind of node would show
// up here as a bogus tag, so use it with scenes that draw TagQuads alone.
std::vector<int> drawnTags() {
    std::vector<int> tags;
    for (const DrawQuad& quad : Director::getInstance()->getDrawList().getQuads()) {
        tags.push_back(quad.color.r);
    }
    return tags;
}

} // namespace

class NodeTreeTest : public EngineFixture {
protected:
    // Outlives the probes, which may still log while TearDown takes the tree down.
    std::vector<std::string> log;
};

TEST_F(NodeTreeTest, VisitDrawsNegativeZFirstThenParentThenRestInOrderOfAddition) {
    TagQuad* parent = TagQuad::create(1);
    scene()->addChild(parent);
    parent->addChild(TagQuad::create(10), 2);
    parent->addChild(TagQuad::create(11), -1);
    parent->addChild(TagQuad::create(12), 0);
    parent->addChild(TagQuad::create(13), 2);
    parent->addChild(TagQuad::create(14), -5);
    step();
    // Sorted by z the children are 14 (-5), 11 (-1), 12 (0), 10 (2) and 13 (2). The parent's own
    // quad goes between -1 and 0, and 10 stays ahead of 13 because it was added first.
    EXPECT_EQ(drawnTags(), (std::vector<int>{14, 11, 1, 12, 10, 13}));

    // Changes the z of a child that has already been sorted and drawn: 13 has to move from last
    // place to first, as -10 lies below -5.
    parent->getChildByTag(13)->setLocalZOrder(-10);
    step();
    EXPECT_EQ(drawnTags(), (std::vector<int>{13, 14, 11, 1, 12, 10}));
}

TEST_F(NodeTreeTest, InvisibleSubtreeIsNotDrawnButKeepsItsChildren) {
    TagQuad* parent = TagQuad::create(1);
    scene()->addChild(parent);
    parent->addChild(TagQuad::create(2));
    // The flag is set on the parent alone; the child's own one is untouched, so showing the parent
    // again brings back both quads.
    parent->setVisible(false);
    step();
    EXPECT_TRUE(drawnTags().empty());
    parent->setVisible(true);
    step();
    EXPECT_EQ(drawnTags(), (std::vector<int>{1, 2}));
}

TEST_F(NodeTreeTest, FindsChildrenByTagAndName) {
    Node* parent = Node::create();
    Node* tagged = Node::create();
    Node* named = Node::create();
    // The third argument is a tag when it is an integer and a name when it is a string.
    parent->addChild(tagged, 0, 7);
    parent->addChild(named, 0, std::string("hud"));
    EXPECT_EQ(parent->getChildByTag(7), tagged);
    EXPECT_EQ(parent->getChildByName("hud"), named);
    EXPECT_EQ(parent->getChildByTag(8), nullptr);
    EXPECT_EQ(parent->getChildByName("nope"), nullptr);
    parent->removeChildByTag(7);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    EXPECT_EQ(tagged->getParent(), nullptr);
}

TEST_F(NodeTreeTest, EnterAndExitFollowTheRunningScene) {
    ProbeNode* outer = ProbeNode::create(&log, "outer");
    // A parent outside the scene enters nothing, so "inner" logs its enter only once "outer" joins
    // the scene.
    outer->addChild(ProbeNode::create(&log, "inner"));
    EXPECT_FALSE(outer->isInScene());
    scene()->addChild(outer);
    EXPECT_TRUE(outer->isInScene());
    EXPECT_TRUE(outer->getChildren()[0]->isInScene());
    // The probes log after the base call, which has already walked the children.
    EXPECT_EQ(log, (std::vector<std::string>{"inner.enter", "outer.enter"}));
    log.clear();
    // Plain removal also cleans up. The exit walk finishes for the whole subtree before the
    // cleanup walk starts, which is why the two exits stand together.
    outer->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"inner.exit", "outer.exit", "inner.cleanup", "outer.cleanup"}));
    log.clear();
    // The pool still held "outer" after the removal; the end of this frame drops that reference,
    // and the child goes with its parent.
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"outer.destroyed", "inner.destroyed"}));
}

TEST_F(NodeTreeTest, RemovalWithoutCleanupKeepsANodeThatIsStillHeld) {
    RefPtr<ProbeNode> kept = ProbeNode::create(&log, "kept");
    scene()->addChild(kept);
    kept->removeFromParentAndCleanup(false);
    EXPECT_EQ(log, (std::vector<std::string>{"kept.enter", "kept.exit"}));
    EXPECT_EQ(kept->getParent(), nullptr);
    scene()->addChild(kept);
    EXPECT_TRUE(kept->isInScene());
    // This removal does clean up, unlike the first; its log lines are cleared below so that just
    // the destruction is left to compare.
    kept->removeFromParent();
    step(); // the autorelease pool lets go of it
    log.clear();
    // Drops the last reference, which destroys the probe at once, without waiting for a frame to
    // end.
    kept = nullptr;
    EXPECT_EQ(log, (std::vector<std::string>{"kept.destroyed"}));
}

TEST_F(NodeTreeTest, AutoreleasedNodeDiesAtTheEndOfTheFrameUnlessAdded) {
    ProbeNode::create(&log, "loose");
    ProbeNode* added = ProbeNode::create(&log, "added");
    scene()->addChild(added);
    // Being added to a parent does not take a node out of the pool: for the rest of the frame both
    // hold a reference.
    EXPECT_TRUE(AutoreleasePool::getInstance().contains(added));
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"added.enter", "loose.destroyed"}));
    // The pool has let go, so the one reference left is the parent's.
    EXPECT_EQ(added->getReferenceCount(), 1u);
}

TEST_F(NodeTreeTest, RemoveAllChildrenCleansUpEveryChild) {
    Node* parent = Node::create();
    scene()->addChild(parent);
    parent->addChild(ProbeNode::create(&log, "a"));
    parent->addChild(ProbeNode::create(&log, "b"));
    // Empties the pool first, so the parent holds the last references and the probes die inside
    // removeAllChildren().
    step();
    log.clear();
    parent->removeAllChildren();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    // Each child exits and is cleaned up before the next one's turn, while the destructions wait
    // until all have been dealt with.
    EXPECT_EQ(log, (std::vector<std::string>{"a.exit", "a.cleanup", "b.exit", "b.cleanup", "a.destroyed",
                                             "b.destroyed"}));
}

TEST_F(NodeTreeTest, RemoveAllChildrenKeepsTheRoomOfTheChildList) {
    constexpr size_t kChildren = 40;
    Node* parent = Node::create();
    scene()->addChild(parent);
    // Holds the nodes across the removals, so the same 40 can be added again in each round.
    std::vector<RefPtr<Node>> round;
    for (size_t i = 0; i < kChildren; ++i) {
        round.emplace_back(Node::create());
        parent->addChild(round.back().get());
    }
    const size_t room = parent->getChildren().capacity();
    // Both kinds of removal must empty the list without giving up its storage.
    for (bool cleanup : {true, false}) {
        parent->removeAllChildrenWithCleanup(cleanup);
        EXPECT_EQ(parent->getChildrenCount(), 0u);
        EXPECT_EQ(parent->getChildren().capacity(), room);
        for (const RefPtr<Node>& child : round) {
            EXPECT_EQ(child->getParent(), nullptr);
            parent->addChild(child.get());
        }
        EXPECT_EQ(parent->getChildren().capacity(), room) << "the next round fits without growing";
    }
}

TEST_F(NodeTreeTest, ChildAddedWhileAllChildrenAreRemovedStays) {
    // Adds a node to the parent from within onExit(), that is, while removeAllChildren() is still
    // at work on that parent's list. Tag 99 marks the newcomer.
    struct Replacer : Node {
        Node* parentToRefill = nullptr;
        void onExit() override {
            Node::onExit();
            parentToRefill->addChild(Node::create(), 0, 99);
        }
    };
    Node* parent = Node::create();
    scene()->addChild(parent);
    auto* leaving = new Replacer();
    leaving->init();
    leaving->autorelease();
    leaving->parentToRefill = parent;
    parent->addChild(leaving);
    parent->addChild(Node::create());
    parent->removeAllChildren();
    // Two children leave and one arrives during the removal, so neither 0 nor 3 is right: the
    // newcomer must survive, and it is in the scene because its parent still is.
    ASSERT_EQ(parent->getChildrenCount(), 1u);
    EXPECT_EQ(parent->getChildren()[0]->getTag(), 99);
    EXPECT_TRUE(parent->getChildren()[0]->isInScene());
}

TEST_F(NodeTreeTest, CleanupStopsSchedulesRecursivelyButPlainRemovalOnlyPauses) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene()->addChild(parent);
    int ticks = 0;
    child->schedule([&ticks](float) { ++ticks; }, "tick");
    step();
    EXPECT_EQ(ticks, 1);

    // Keeps the parent, and through it the child, alive over the frame it spends outside the
    // scene.
    RefPtr<Node> held = parent;
    parent->removeFromParentAndCleanup(false);
    step();
    EXPECT_EQ(ticks, 1) << "a node out of the scene is paused";
    EXPECT_TRUE(child->isScheduled("tick"));
    scene()->addChild(parent);
    step();
    EXPECT_EQ(ticks, 2) << "entering again resumes it";

    // Removal with cleanup on the parent must reach the child's schedule too, although the child
    // itself was never removed.
    parent->removeFromParent();
    EXPECT_FALSE(child->isScheduled("tick"));
}

TEST_F(NodeTreeTest, OpacityAndColourCascadeOnlyWhenEnabled) {
    LayerColor* parent = LayerColor::create(Color4B{255, 255, 255, 128}, 10, 10);
    LayerColor* child = LayerColor::create(Color4B{255, 0, 255, 255}, 10, 10);
    parent->addChild(child);
    scene()->addChild(parent);
    parent->setColor(Color3B{255, 0, 0});
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{255, 0, 255}));

    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    // Switching the cascade on takes effect without a new setColor(): 255 * 128 / 255 is 128, and
    // magenta (255, 0, 255) multiplied by red (255, 0, 0) leaves red.
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{255, 0, 0}));
    step();
    auto quads = Director::getInstance()->getDrawList().getQuads();
    ASSERT_EQ(quads.size(), 2u);
    // The parent draws before its child, so index 1 is the child's quad.
    EXPECT_EQ(quads[1].color, (Color4B{255, 0, 0, 128}));
}

TEST_F(NodeTreeTest, ReleasingTheLastReferenceWhileAnUpdateRunsIsSafe) {
    // Removes itself from inside its own update(), while the updates are being run. A local struct
    // cannot use the test's local variables, so the count is reached through a pointer.
    struct Ticker : Node {
        int* ticks = nullptr;
        void update(float) override {
            ++*ticks;
            removeFromParent();
        }
    };
    auto* ticker = new Ticker();
    int ticks = 0;
    ticker->ticks = &ticks;
    ticker->init();
    ticker->autorelease();
    scene()->addChild(ticker);
    ticker->scheduleUpdate();
    step(3);
    // Three frames run but one tick is counted: the removal also ended the scheduled update.
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
}
