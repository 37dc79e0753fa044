/*
 * Checks what the figure touches and what follows from it, from the bare box test up to searches
 * among actors in play. The table tests hand boxes and node lists straight to the static
 * functions. The later tests let the spawner bring real actors, put them on one spot and move them
 * away one at a time, so that each answer reveals the next kind in the order of search. The
 * searches work on the spawner's own lists, whose sizes therefore show what has left play.
 */
#include <optional>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "gui/h4/mainGame/H4_Bird.h"
#include "gui/h4/mainGame/H4_Collisions.h"
#include "gui/h4/mainGame/H4_Emnemy.h"
#include "gui/h4/mainGame/H4_Squirrel.h"
#include "tests/gui/h4/H4WavesFixture.h"

namespace {

using engine::Rect;
using Hit = H4_Collisions::Hit;

// One row of a box table. The box is optional because a dead figure has none, and what names the
// row when it fails.
struct BoxCase {
    const char* what;
    std::optional<Rect> box;
    bool hits;
};

TEST(H4CollisionsBoxTest, BoxesMeetWhenTheyOverlapOrTouch) {
    // It spans 100 to 150 both ways, so a box starting at 150 touches it and one at 150.01 does
    // not. The box below ends at 40 + 59 = 99, one point short.
    const Rect other(100.0f, 100.0f, 50.0f, 50.0f);
    const BoxCase cases[] = {
        {"overlapping", Rect(120.0f, 120.0f, 50.0f, 50.0f), true},
        {"inside", Rect(110.0f, 110.0f, 10.0f, 10.0f), true},
        {"touching the right edge", Rect(150.0f, 100.0f, 20.0f, 20.0f), true},
        {"touching a corner", Rect(150.0f, 150.0f, 10.0f, 10.0f), true},
        {"apart by a hair", Rect(150.01f, 100.0f, 20.0f, 20.0f), false},
        {"apart below", Rect(100.0f, 40.0f, 50.0f, 59.0f), false},
        {"no box", std::nullopt, false},
    };
    for (const BoxCase& c : cases) {
        EXPECT_EQ(H4_Collisions::hits(c.box, other), c.hits) << c.what;
    }
}

TEST(H4CollisionsBoxTest, ACotKillsOnlyAlongItsTopEdgeReachingFifteenPointsPastItsLeft) {
    // A cot 300 x 40 points hanging from its top left corner at (200, 500).
    const Rect strip = H4_Collisions::cotStrip({200.0f, 500.0f}, {300.0f, 40.0f});
    // The strip begins at x = 200 - 15 = 185: a box ending at 186 meets it, one ending at 180 does
    // not. It stops before 490, although the cot itself reaches 500. In height, a box from 470 to
    // 490 lies under it and one starting at 516 lies over it.
    const BoxCase cases[] = {
        {"standing on the top edge", Rect(250.0f, 490.0f, 20.0f, 10.0f), true},
        {"just over the top edge", Rect(250.0f, 510.0f, 20.0f, 20.0f), true},
        {"above the strip", Rect(250.0f, 516.0f, 20.0f, 20.0f), false},
        {"in the picture below the edge", Rect(250.0f, 470.0f, 20.0f, 20.0f), false},
        {"left of the cot within the reach", Rect(180.0f, 505.0f, 6.0f, 5.0f), true},
        {"left of the cot beyond the reach", Rect(170.0f, 505.0f, 10.0f, 5.0f), false},
        {"at the right end, which the strip falls short of", Rect(490.0f, 505.0f, 5.0f, 5.0f), false},
    };
    for (const BoxCase& c : cases) {
        EXPECT_EQ(H4_Collisions::hits(c.box, strip), c.hits) << c.what;
    }
}

// The numbers in givenBack and left are indices into heights, since the nodes themselves are made
// only when the row runs.
struct WalkCase {
    const char* what;
    std::vector<float> heights; // of the nodes, oldest first
    int touching;               // the node that touches, -1 for none
    std::vector<int> givenBack;
    std::vector<int> left;
};

// A fixture, so that the nodes made here leave with the autorelease pool.
class H4CollisionsWalkTest : public EngineFixture {};

TEST_F(H4CollisionsWalkTest, AWalkRetiresWhatItPassesBelowTheLineAndStopsAtTheFirstTouch) {
    constexpr float kLine = 100.0f;
    // In the first row nodes 0 and 1 are neighbours below the line, so a walk that moved on after
    // removing 0 would skip 1. In the second, node 2 is also below the line but stays, because the
    // walk ended at node 1. The third shows that touching is asked before retiring.
    const WalkCase cases[] = {
        {"nothing touches: all below leave, none skipped", {10.0f, 20.0f, 300.0f, 30.0f}, -1, {0, 1, 3}, {2}},
        {"the ones after the touch wait", {10.0f, 300.0f, 20.0f}, 1, {0}, {1, 2}},
        {"a touching one below the line is found, not retired", {10.0f, 20.0f}, 1, {0}, {1}},
        {"one on the line stays", {kLine}, -1, {}, {0}},
    };
    for (const WalkCase& c : cases) {
        // Holds a reference to every node for the whole row, so the pointers compared below stay
        // valid after the walk has dropped some from list.
        std::vector<engine::RefPtr<engine::Node>> nodes;
        for (float y : c.heights) {
            engine::Node* node = engine::Node::create();
            node->setPositionY(y);
            nodes.emplace_back(node);
        }
        std::vector<engine::RefPtr<engine::Node>> list = nodes;
        // The -1 has to be caught before the cast, which would turn it into a huge index.
        engine::Node* touching = c.touching < 0 ? nullptr : nodes[static_cast<size_t>(c.touching)].get();
        std::vector<engine::Node*> givenBack;
        const size_t hit = H4_Collisions::firstHit(
            list, kLine, [touching](engine::Node* node) { return node == touching; },
            [&givenBack](engine::Node* node) { givenBack.push_back(node); });

        std::vector<engine::Node*> expectedBack;
        for (int i : c.givenBack) {
            expectedBack.push_back(nodes[static_cast<size_t>(i)].get());
        }
        std::vector<engine::RefPtr<engine::Node>> expectedLeft;
        for (int i : c.left) {
            expectedLeft.push_back(nodes[static_cast<size_t>(i)]);
        }
        EXPECT_EQ(givenBack, expectedBack) << c.what;
        EXPECT_EQ(list, expectedLeft) << c.what;
        if (touching) {
            // The index counts in the list as the walk leaves it: in the second row node 1 is
            // found at index 0, because node 0 is gone. The assertion stops the test before a bad
            // index is used.
            ASSERT_LT(hit, list.size()) << c.what;
            EXPECT_EQ(list[hit].get(), touching) << c.what;
        } else {
            EXPECT_EQ(hit, H4_Collisions::kNoHit) << c.what;
        }
    }
}

class H4CollisionsTest : public H4WavesFixture {
protected:
    static constexpr engine::Vec2 kSpot{300.0f, 400.0f}; // the figure's centre

    /// The figure with a 40-point box around kSpot, its body far from everything.
    static H4_Collisions::Figure figure(bool clinging) {
        // The last value is the retire line. At -1000 it lies far below kSpot, so an actor is
        // retired only when a test puts it lower on purpose.
        return {Rect(kSpot.x - 20.0f, kSpot.y - 20.0f, 40.0f, 40.0f), Rect(0.0f, -2000.0f, 1.0f, 1.0f),
                clinging, -1000.0f};
    }

    /// Brings the wave for r and puts what it brought on kSpot.
    template <typename T> T* bringOnto(int r, const std::vector<engine::RefPtr<T>>& list) {
        spawner.spawn(r, kTop);
        // The new actor is expected at the end, so list must be the one that wave r fills; an
        // empty list has no back(). The list keeps ownership, and the caller gets a plain pointer.
        T* actor = list.back().get();
        actor->setPosition(kSpot);
        return actor;
    }

    /// Far above the figure, though still in play.
    static void moveAway(engine::Node* actor) { actor->setPosition(kSpot.x, kSpot.y + 2000.0f); }

    H4_Collisions collisions{spawner};
};

TEST_F(H4CollisionsTest, OnAWallACotKillsFirstThenAnArcherThenItsArrowThenABirdThenASquirrel) {
    H4_WaveSpawner::InPlay& actors = spawner.inPlay();
    // The number chooses the kind of actor: 91 brings a cot, 76 an archer, 26 a bird and 51 a
    // squirrel.
    engine::Sprite* cot = bringOnto(91, actors.cots);
    H4_Emnemy* archer = bringOnto(76, actors.archers);
    H4_Bird* bird = bringOnto(26, actors.birds);
    H4_Squirrel* squirrel = bringOnto(51, actors.squirrels);
    H4_Collisions::Figure clinging = figure(true);

    EXPECT_EQ(collisions.findDeadlyHit(clinging), Hit::Cot);
    moveAway(cot);
    EXPECT_EQ(collisions.findDeadlyHit(clinging), Hit::Archer);
    // The arrow hits the body, not the box of the pose.
    archer->setPosition(kSpot.x + 500.0f, kSpot.y);
    EXPECT_EQ(collisions.findDeadlyHit(clinging), Hit::Bird);
    // The box still touches the bird, so the answer Arrow shows that arrows are asked about before
    // birds.
    clinging.body = archer->getArrowRect();
    EXPECT_EQ(collisions.findDeadlyHit(clinging), Hit::Arrow);
    moveAway(archer);
    EXPECT_EQ(collisions.findDeadlyHit(clinging), Hit::Bird);
    moveAway(bird);
    EXPECT_EQ(collisions.findDeadlyHit(clinging), Hit::Squirrel);
    moveAway(squirrel);
    EXPECT_EQ(collisions.findDeadlyHit(clinging), Hit::Nothing);
    // Nothing was below the line, so the walks gave nothing back.
    EXPECT_EQ(actors.cots.size() + actors.archers.size() + actors.birds.size() + actors.squirrels.size(), 4u);
}

TEST_F(H4CollisionsTest, InFlightOnlyACotOrAnArchersBodyKills) {
    H4_WaveSpawner::InPlay& actors = spawner.inPlay();
    engine::Sprite* cot = bringOnto(91, actors.cots);
    H4_Emnemy* archer = bringOnto(76, actors.archers);
    bringOnto(26, actors.birds);
    bringOnto(51, actors.squirrels);
    H4_Collisions::Figure flying = figure(false);

    EXPECT_EQ(collisions.findDeadlyHit(flying), Hit::Cot);
    moveAway(cot);
    EXPECT_EQ(collisions.findDeadlyHit(flying), Hit::Archer);
    archer->setPosition(kSpot.x + 500.0f, kSpot.y);
    flying.body = archer->getArrowRect();
    // The bird and the squirrel are still on the box and the arrow is on the body, yet none of
    // them counts while the figure is not clinging.
    EXPECT_EQ(collisions.findDeadlyHit(flying), Hit::Nothing);
}

TEST_F(H4CollisionsTest, ADeadFigureHasNoBoxAndNothingTouchesIt) {
    H4_WaveSpawner::InPlay& actors = spawner.inPlay();
    bringOnto(91, actors.cots);
    bringOnto(76, actors.archers);
    bringOnto(1, actors.balls);
    H4_Collisions::Figure dead = figure(false);
    // The actors all sit on kSpot, where the box was, so only its absence can explain the answers
    // below.
    dead.box = std::nullopt;
    EXPECT_EQ(collisions.findDeadlyHit(dead), Hit::Nothing);
    EXPECT_FALSE(collisions.takeBall(dead));
    EXPECT_EQ(actors.balls.size(), 1u);
}

TEST_F(H4CollisionsTest, ATouchedBallLeavesPlayWithThoseBelowTheLineBeforeIt) {
    H4_WaveSpawner::InPlay& actors = spawner.inPlay();
    for (int i = 0; i < 3; ++i) {
        spawner.spawn(1, kTop);
    }
    engine::Sprite* sunk = actors.balls[0];
    engine::Sprite* touched = actors.balls[1];
    engine::Sprite* later = actors.balls[2];
    H4_Collisions::Figure climbing = figure(true);
    // At -1001 this ball is one point under the line, and being first in the list it is passed
    // before the touched one. One call thus removes both, while the third, after the touch, is not
    // looked at.
    sunk->setPositionY(climbing.retireLine - 1.0f);
    touched->setPosition(kSpot);

    EXPECT_TRUE(collisions.takeBall(climbing));
    EXPECT_EQ(sunk->getParent(), nullptr);
    EXPECT_EQ(touched->getParent(), nullptr);
    ASSERT_EQ(actors.balls.size(), 1u);
    EXPECT_EQ(actors.balls.front(), later);
    // A ball counts once: the remaining one is away from the figure and above the line, so a
    // second call neither takes nor retires it.
    EXPECT_FALSE(collisions.takeBall(climbing));
    EXPECT_EQ(actors.balls.size(), 1u);
}

} // namespace
