/*
 * Checks the rules of game G4 without a scene: how a weighted draw picks a ground, how the row
 * grows, and what jumps and clocks do to score and time. Tests fix the coming lrand48 values
 * through Lrand48Script, so a draw can be tied to one exact result and the number of draws used
 * can be counted. Rows and scores are planted through G4TestAccess after a reset, then jump,
 * doubleJump, addGround or updateTime is called and the logic object is read back. That object is
 * one shared instance, so the G4GameLogicTest cases reset it before relying on its state.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <vector>

#include "gui/g4/mainGame/G4_GameLogic.h"
#include "gui/g4/mainGame/RandomUtil.h"
#include "tests/gui/g4/G4TestAccess.h"
#include "tests/gui/g4/Lrand48Script.h"

namespace {

using Entity = str_RandomEntity<char>;

G4_GameLogic* logic() {
    return G4_GameLogic::getInstance();
}

TEST(Lrand48ScriptTest, TheScriptedDrawsComeOutInOrder) {
    // force sets the generator so that 123456 is the next draw and returns the draw after it, here
    // one that leaves 3 when divided by 7. The tests below rely on that return value to show how
    // many draws a call used.
    const long second = Lrand48Script::force(123456, [](long v) { return v % 7 == 3; });
    EXPECT_EQ(lrand48(), 123456);
    EXPECT_EQ(lrand48(), second);
    EXPECT_EQ(second % 7, 3);
}

// Weights count in hundredths and both ends of a range belong to it. With weights 2 and 8 the draw
// is taken modulo 1000: 0 to 200 go to 'A', which is 201 values, and 201 to 999 go to 'B', which
// is 799. Draw 0 gives the first entry one value more than its weight, and the last entry gets one
// fewer.
TEST(RandomFromVectorTest, EveryDrawValueGoesToTheFirstEntryWhoseInclusiveRangeHoldsIt) {
    struct Case {
        std::vector<Entity> list;
        int n;                       // draw values, hundredths of the positive weights
        std::array<int, 4> expected; // draw values won by 'A', 'B', 'C', 'D'
    };
    const Case cases[] = {
        {{{'A', 2}, {'B', 8}}, 1000, {201, 799, 0, 0}},
        // Zero and negative weights leave the list before the draw.
        {{{'A', 0}, {'B', 3}, {'C', -1}, {'D', 0.5f}}, 350, {0, 301, 0, 49}},
        {{{'A', 1}, {'B', 1}, {'C', 1}}, 300, {101, 100, 99, 0}},
        {{{'A', -2}, {'B', 0}, {'C', 0.25f}}, 25, {0, 0, 25, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        const std::vector<Entity> before = c.list;
        std::array<int, 4> won{};
        for (int r = 0; r < c.n; ++r) {
            const long next = Lrand48Script::force(r);
            const char value = RandomUtil<char>::randomFromVector(c.list);
            ASSERT_GE(value, 'A');
            ASSERT_LE(value, 'D');
            ++won[static_cast<size_t>(value - 'A')];
            // If the choice had drawn twice, the generator would already be past next and this
            // comparison would fail.
            ASSERT_EQ(lrand48(), next) << "one draw per choice";
        }
        EXPECT_EQ(won, c.expected);
        ASSERT_EQ(c.list.size(), before.size()) << "the caller's list is left alone";
        for (size_t i = 0; i < before.size(); ++i) {
            EXPECT_EQ(c.list[i].value, before[i].value);
            EXPECT_EQ(c.list[i].weight, before[i].weight);
        }
    }
}

TEST(RandomFromVectorTest, TheBoundaryDrawBelongsToTheEarlierEntry) {
    const std::vector<Entity> list = {{'A', 2}, {'B', 8}};
    // The last pair covers wrapping: 1200 modulo the total of 1000 is 200, still inside the
    // inclusive range of 'A'.
    for (const auto& [r, expected] : {std::pair{0, 'A'}, {200, 'A'}, {201, 'B'}, {999, 'B'}, {1200, 'A'}}) {
        SCOPED_TRACE(r);
        Lrand48Script::force(r);
        EXPECT_EQ(RandomUtil<char>::randomFromVector(list), expected);
    }
}

class G4GameLogicTest : public ::testing::Test {
protected:
    void SetUp() override { srand48(1); }

    /// The rules with a chosen row and score, 20 seconds on the clock.
    static void arrange(const std::vector<st_G4_Ground>& row, int score = 0) {
        // The reset has to come first, since it builds a new row and sets the score to 0, which
        // would overwrite the planted values.
        logic()->resetGame();
        G4TestAccess::setGrounds(row);
        G4TestAccess::setScore(score);
    }
};

// Many seeds are tried because the row is random. The loop stops one short of the end, as a gap in
// the tenth place has no follower yet; that follower is made by the next addGround.
TEST_F(G4GameLogicTest, AFreshGameHasTenPlacesThatStartOnPlainGroundAndNeverTwoGaps) {
    for (long seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(seed);
        srand48(seed);
        const std::vector<st_G4_Ground> row = logic()->resetGame();
        EXPECT_EQ(logic()->getScore(), 0);
        EXPECT_EQ(logic()->getTime(), 20.0f);
        ASSERT_EQ(row.size(), 10u);
        EXPECT_EQ(row, logic()->getGrounds());
        EXPECT_EQ(row.front(), kG1);
        for (size_t i = 0; i + 1 < row.size(); ++i) {
            if (row[i].type == st_G4_Ground::GAP) {
                EXPECT_EQ(row[i].hasClock, 0);
                EXPECT_EQ(row[i + 1], kG1) << "place " << i + 1 << " follows a gap";
            }
        }
    }
}

TEST_F(G4GameLogicTest, TheStageFollowsTheScoreWithInclusiveBounds) {
    struct Stage {
        int n;                       // draw values
        std::array<int, 4> expected; // GAP, GROUND_1, GROUND_2, GROUND_3
    };
    // The counts also fix the order of the weighted list. In the second stage 201 gaps, 500 of
    // GROUND_2 and 299 of GROUND_1 match weights 2, 5 and 3 with the gap first, gaining draw 0,
    // and GROUND_1 last, losing one.
    const Stage stages[] = {
        {1000, {201, 799, 0, 0}},    {1000, {201, 299, 500, 0}},  {1000, {201, 99, 300, 400}},
        {1300, {301, 99, 300, 600}}, {1300, {501, 99, 100, 600}}, {1900, {701, 99, 300, 800}},
    };
    // Scores sit on both sides of each limit, so 19 must still use stage 0 and 20 must already use
    // stage 1.
    const std::pair<int, int> scores[] = {{0, 0},  {19, 0}, {20, 1},  {44, 1},  {45, 2},  {69, 2},
                                          {70, 3}, {99, 3}, {100, 4}, {149, 4}, {150, 5}, {5000, 5}};
    for (const auto& [score, stage] : scores) {
        SCOPED_TRACE(score);
        const Stage& s = stages[stage];
        std::array<int, 4> made{};
        for (int r = 0; r < s.n; ++r) {
            // The row is rebuilt for each draw value, because after a gap addGround returns plain
            // ground without drawing and the forced value would go unused.
            arrange({kG1}, score);
            Lrand48Script::force(r);
            ++made[static_cast<size_t>(logic()->addGround().type)];
        }
        EXPECT_EQ(made, s.expected);
    }
}

TEST_F(G4GameLogicTest, AGroundCarriesAClockOnOneDrawInThirteenLessTheStage) {
    const int stageScores[] = {0, 20, 45, 70, 100, 150};
    for (int stage = 0; stage < 6; ++stage) {
        SCOPED_TRACE(stage);
        const int odds = 13 - stage;
        // 999 is a ground in every stage; the clock draw is told apart from its neighbours' odds.
        arrange({kG1}, stageScores[stage]);
        // The second draw decides the clock. For odds of 13 a value such as 14 fits: it leaves 1
        // by 13, but 0 by 14 and 2 by 12, so a stage that is one off would give no clock.
        Lrand48Script::force(
            999, [odds](long v) { return v % odds == 1 && v % (odds + 1) != 1 && v % (odds - 1) != 1; });
        const st_G4_Ground withClock = logic()->addGround();
        EXPECT_NE(withClock.type, st_G4_Ground::GAP);
        EXPECT_EQ(withClock.hasClock, 1);

        arrange({kG1}, stageScores[stage]);
        // The reverse case: 85 leaves 1 by both 14 and 12 but 7 by 13, so neighbouring odds would
        // wrongly give a clock.
        Lrand48Script::force(
            999, [odds](long v) { return v % odds != 1 && v % (odds + 1) == 1 && v % (odds - 1) == 1; });
        EXPECT_EQ(logic()->addGround().hasClock, 0);
        EXPECT_EQ(logic()->getGrounds().size(), 2u) << "appended";
    }
}

TEST_F(G4GameLogicTest, AGapAndThePlainGroundAfterItDrawNoClock) {
    arrange({kG1});
    // Draw 0 makes the gap. The value after it must still be waiting once both places have been
    // added.
    const long next = Lrand48Script::force(0);
    EXPECT_EQ(logic()->addGround(), kGap);
    EXPECT_EQ(logic()->addGround(), kG1);
    EXPECT_EQ(lrand48(), next) << "neither drew a number";
    EXPECT_EQ(logic()->getGrounds(), (std::vector<st_G4_Ground>{kG1, kGap, kG1}));
}

// The front of the row is the place under the runner, so a jump removes one entry and a double
// jump two, even when it ends in a gap. A skipped place gives neither its clock nor a fall.
// Starting from 7 points shows that points are added to the score.
TEST_F(G4GameLogicTest, JumpsLandOnTheNextPlaceAndDoubleJumpsOnTheOneAfter) {
    struct Case {
        const char* name;
        std::vector<st_G4_Ground> row;
        bool twice;
        bool landed;
        int points;
        float seconds; // added by a clock
        st_G4_Ground front;
    };
    const st_G4_Ground clock2 = place(st_G4_Ground::GROUND_2, 1);
    const st_G4_Ground clock3 = place(st_G4_Ground::GROUND_3, 1);
    const Case cases[] = {
        {"jump onto ground", {kG1, kG2, kG3}, false, true, 1, 0.0f, kG2},
        {"jump onto a clock", {kG1, clock2, kG3}, false, true, 1, 5.0f, clock2},
        {"jump into a gap", {kG1, kGap, kG1}, false, false, 0, 0.0f, kGap},
        {"double jump over a gap", {kG1, kGap, kG1, kG2}, true, true, 2, 0.0f, kG1},
        {"double jump over a clock", {kG1, clock2, kG3, kG2}, true, true, 2, 0.0f, kG3},
        {"double jump onto a clock", {kG1, kG2, clock3, kG2}, true, true, 2, 5.0f, clock3},
        {"double jump into a gap", {kG1, kG2, kGap, kG1}, true, false, 0, 0.0f, kGap},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        arrange(c.row, 7);
        EXPECT_EQ(c.twice ? logic()->doubleJump() : logic()->jump(), c.landed);
        EXPECT_EQ(logic()->getScore(), 7 + c.points);
        EXPECT_EQ(logic()->getTime(), 20.0f + c.seconds);
        ASSERT_EQ(logic()->getGrounds().size(), c.row.size() - (c.twice ? 2 : 1));
        EXPECT_EQ(logic()->getGrounds().front(), c.front);
    }
}

// A failed jump leaves the gap at the front, and an ordinary jump call then gets out of it and
// earns the usual point.
TEST_F(G4GameLogicTest, TheRecoveryJumpLeavesTheGapForThePlainGroundAfterIt) {
    arrange({kG1, kGap, kG1, kG2});
    ASSERT_FALSE(logic()->jump());
    EXPECT_TRUE(logic()->jump());
    EXPECT_EQ(logic()->getScore(), 1);
    EXPECT_EQ(logic()->getGrounds(), (std::vector<st_G4_Ground>{kG1, kG2}));
}

TEST_F(G4GameLogicTest, EveryActionFollowedByItsNewPlacesKeepsTenInTheRow) {
    logic()->resetGame();
    for (int action = 0; action < 2000; ++action) {
        const bool twice = lrand48() % 2 == 0;
        const bool landed = twice ? logic()->doubleJump() : logic()->jump();
        for (int i = 0; i < (twice ? 2 : 1); ++i) {
            logic()->addGround();
        }
        if (!landed) {
            ASSERT_TRUE(logic()->jump()) << "a gap is followed by ground";
            logic()->addGround();
        }
        ASSERT_EQ(logic()->getGrounds().size(), 10u);
    }
    // An action earns at least one point, since a fall is made good by its recovery jump, and
    // landed double jumps earn two, so 2000 actions pass 2000 points.
    EXPECT_GT(logic()->getScore(), 2000);
}

TEST_F(G4GameLogicTest, TheCountdownStopsAtZeroAndAClockRestartsIt) {
    logic()->resetGame();
    logic()->updateTime(-19.7f);
    // 0.3 seconds are left here, so taking 0.5 would reach -0.2 without the stop at zero. No debt
    // is kept: adding 5 afterwards gives exactly 5.
    logic()->updateTime(-0.5f);
    EXPECT_EQ(logic()->getTime(), 0.0f);
    logic()->updateTime(5.0f);
    EXPECT_EQ(logic()->getTime(), 5.0f);

    arrange({kG1, place(st_G4_Ground::GROUND_1, 1)});
    logic()->updateTime(-100.0f);
    ASSERT_TRUE(logic()->jump());
    EXPECT_EQ(logic()->getTime(), 5.0f);
}

} // namespace
