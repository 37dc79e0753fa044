/*
 * Exercises the G2 rules directly: each test builds a column of twelve lines, makes one move or
 * draw, and compares the outcome with a small model worked out from a copy of the lines. In that
 * copy, entry 0 is the line the character stands on and entry 1 the line the next jump lands on.
 * Both the column and the time and score live behind the G2_GameLogic instance that every test
 * reaches through getInstance(), so tests that need a known column call restart() first. Random
 * choices come from lrand48, which makes a column repeatable once it is seeded.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "gui/g2/mainGame/G2_GameLogic.h"

namespace {

/// The rules alone, without a Director: lrand48 seeded per test.
class G2GameLogicTest : public ::testing::Test {
protected:
    // A fixed seed gives the tests that do not seed for themselves the same column on every run.
    void SetUp() override { srand48(7); }

    G2_GameLogic* logic() const { return G2_GameLogic::getInstance(); }
    // This points at the live record rather than a copy, so tests can write time and score through
    // it, and must save the old values before a jump if they want to compare.
    st_GameInfo* info() const { return logic()->getGameInfo(); }

    // Returns the index carried by the path piece, or -2 when the line has no path piece or more
    // than one. getIdxGroundAtLine stops at the first path piece and would not notice a second
    // one, so the count is kept here.
    static int pathOf(const st_G2_Line& line) {
        int found = -1;
        int count = 0;
        for (const st_G2_Ground& ground : line.grounds) {
            if (ground.kind == st_G2_Ground::PATH) {
                found = ground.index;
                ++count;
            }
        }
        return count == 1 ? found : -2;
    }

    /// The pieces of the line above that piece index of line touches: up-left first, then up-right.
    static std::pair<int, int> neighbours(const st_G2_Line& line, int index) {
        // The rows are staggered, so the offset depends on the lower line: piece 2 of four touches
        // 1 and 2 above, while piece 2 of three touches 2 and 3. The ends of a four-piece line
        // yield one index outside the three pieces above, -1 for piece 0 and 3 for piece 3, which
        // callers have to rule out. The start line follows the three-piece case.
        return line.type == st_G2_Line::EVENT ? std::pair{index - 1, index} : std::pair{index, index + 1};
    }

    /// Every generated line has one path piece touching the path piece of the line below, pieces
    /// carry their own index, and only path pieces carry clocks.
    static void expectColumn(const std::vector<st_G2_Line>& lines, int firstGenerated) {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(lines.size(), 12u);
        // Callers pass 1 right after a restart, because the start line has no pieces and neither
        // of the two accepted types, and 0 once a jump has made a generated line the current one.
        for (size_t j = static_cast<size_t>(firstGenerated); j < lines.size(); ++j) {
            SCOPED_TRACE(j);
            const st_G2_Line& line = lines[j];
            ASSERT_TRUE(line.type == st_G2_Line::EVENT || line.type == st_G2_Line::ODD);
            EXPECT_EQ(line.grounds.size(), line.type == st_G2_Line::EVENT ? 4u : 3u);
            for (size_t i = 0; i < line.grounds.size(); ++i) {
                EXPECT_EQ(line.grounds[i].index, static_cast<int>(i));
                if (line.grounds[i].kind != st_G2_Ground::PATH) {
                    EXPECT_EQ(line.grounds[i].item, st_G2_Ground::NONE);
                }
            }
            ASSERT_GE(pathOf(line), 0) << "exactly one path piece";
            // The lowest checked line has nothing to be compared with; when it sits on the start
            // line, pathOf for the line below would give -2.
            if (j > static_cast<size_t>(firstGenerated)) {
                const st_G2_Line& below = lines[j - 1];
                EXPECT_NE(line.type, below.type) << "four and three pieces alternate";
                const auto [left, right] = neighbours(below, pathOf(below));
                EXPECT_TRUE(pathOf(line) == left || pathOf(line) == right) << "the path pieces touch";
            }
        }
    }
};

TEST_F(G2GameLogicTest, InitClearsTheRecordAndResetStartsTheCountdown) {
    // A new record holds zero time until reset() gives it the 20 seconds. Score and spare are
    // dirtied first, so the zeros afterwards must come from reset().
    st_GameInfo record;
    EXPECT_EQ(record.time, 0.0f);
    EXPECT_EQ(record.score, 0);
    record.score = 9;
    record.spare = 4;
    record.reset();
    EXPECT_EQ(record.time, 20.0f);
    EXPECT_EQ(record.score, 0);
    EXPECT_EQ(record.spare, 0);
}

TEST_F(G2GameLogicTest, RestartBuildsTwelveAlternatingLinesWithOneTouchingPathEach) {
    bool sawClock = false;
    bool sawPlain = false;
    bool sawTrap = false;
    for (long seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        srand48(seed);
        // Values left over from an imaginary finished round show that restart() really overwrites
        // the record.
        info()->score = 5;
        info()->time = -2.0f;
        logic()->restart();
        EXPECT_EQ(info()->time, 20.0f);
        EXPECT_EQ(info()->score, 0);
        EXPECT_EQ(logic()->getCurIdx(), 1);

        const std::vector<st_G2_Line> lines = logic()->getLines();
        ASSERT_EQ(lines.size(), 12u);
        EXPECT_EQ(lines[0].type, st_G2_Line::START);
        EXPECT_TRUE(lines[0].grounds.empty());
        EXPECT_EQ(lines[1].type, st_G2_Line::EVENT);
        // From index 1 of the start line a left jump lands on piece 1 and a right jump on piece 2,
        // so a path on piece 0 or 3 could not be reached.
        const int firstPath = pathOf(lines[1]);
        EXPECT_TRUE(firstPath == 1 || firstPath == 2) << "reachable from the start line's index 1";
        for (const st_G2_Ground& ground : lines[1].grounds) {
            EXPECT_EQ(ground.item, st_G2_Ground::NONE) << "the first line never has a clock";
        }
        expectColumn(lines, 1);
        for (const st_G2_Line& line : lines) {
            for (const st_G2_Ground& ground : line.grounds) {
                sawClock |= ground.item == st_G2_Ground::CLOCK;
                sawPlain |= ground.kind == st_G2_Ground::PLAIN;
                sawTrap |= ground.kind == st_G2_Ground::TRAP;
            }
        }
        EXPECT_EQ(logic()->getCurrentLine().type, st_G2_Line::START);
        EXPECT_EQ(logic()->getHighestLine().grounds.size(), lines.back().grounds.size());
    }
    EXPECT_TRUE(sawClock && sawPlain && sawTrap) << "the seeds cover every kind of piece";
}

TEST_F(G2GameLogicTest, RestartDrawsOncePerDecisionInOrder) {
    // The first line: its path, then a kind for each of the three other pieces. Then ten lines,
    // five of three and five of four pieces: a path draw and one draw per piece.
    constexpr int kDraws = (1 + 3) + 5 * (1 + 3) + 5 * (1 + 4);
    // The sum is 4 + 20 + 25 = 49 draws. One more than that is recorded, because restart() should
    // use up entries 0 to 48 and leave entry 49 as the next number; a single extra or missing draw
    // would shift it.
    srand48(11);
    std::vector<long> expected;
    for (int i = 0; i <= kDraws; ++i) {
        expected.push_back(lrand48());
    }
    srand48(11);
    logic()->restart();
    EXPECT_EQ(lrand48(), expected[kDraws]);
    // An even first draw puts the path on piece 2, an odd one on piece 1.
    EXPECT_EQ(pathOf(logic()->getLines()[1]), 2 - static_cast<int>(expected[0] % 2));
    // The path is piece 1 or 2, so piece 0 takes the second draw.
    EXPECT_EQ(logic()->getLines()[1].grounds[0].kind,
              expected[1] % 3 == 0 ? st_G2_Ground::PLAIN : st_G2_Ground::TRAP);
}

TEST_F(G2GameLogicTest, RandomPiecesFollowTheirDraws) {
    for (long seed = 1; seed <= 20; ++seed) {
        srand48(seed);
        // The two draws are recorded first and then replayed from the same seed, so the calls
        // below must keep this order: the item takes the first number and the ground the second.
        const long itemDraw = lrand48();
        const long groundDraw = lrand48();
        srand48(seed);
        EXPECT_EQ(logic()->randomItem(), itemDraw % 10 == 0 ? st_G2_Ground::CLOCK : st_G2_Ground::NONE);
        EXPECT_EQ(logic()->randomGround(), groundDraw % 3 == 0 ? st_G2_Ground::PLAIN : st_G2_Ground::TRAP);
    }
}

TEST_F(G2GameLogicTest, PathIndexOfALineIsItsFirstPathPieceOrMinusOne) {
    st_G2_Line line;
    EXPECT_EQ(logic()->getIdxGroundAtLine(line), -1);
    line.type = st_G2_Line::ODD;
    // The pieces become trap, path, path, so the expected answer is 1, the lower of the two path
    // pieces. Turning both to plain then leaves a line with pieces but no path, which gives -1
    // like the empty line.
    for (int i = 0; i < 3; ++i) {
        line.grounds.push_back({i, i == 0 ? st_G2_Ground::TRAP : st_G2_Ground::PATH, st_G2_Ground::NONE});
    }
    EXPECT_EQ(logic()->getIdxGroundAtLine(line), 1);
    line.grounds[1].kind = st_G2_Ground::PLAIN;
    line.grounds[2].kind = st_G2_Ground::PLAIN;
    EXPECT_EQ(logic()->getIdxGroundAtLine(line), -1);
}

// A long random walk up the column: at every step the edge rules, the landing and its score and
// time follow from the line above, and the column keeps its shape.
TEST_F(G2GameLogicTest, JumpsLandOnTheNeighbourAndApplyTheLandingRules) {
    // The walk takes its turns from a separate generator, so choosing a side does not use up
    // numbers of the lrand48 sequence that builds the column.
    std::mt19937 choices(3);
    int edgeRefusals = 0;
    int traps = 0;
    int clocks = 0;
    int plainLandings = 0;
    int clocksLostToTraps = 0;
    int threePieceStates = 0;
    for (long seed = 1; seed <= 8; ++seed) {
        srand48(seed);
        logic()->restart();
        for (int jump = 0; jump < 150; ++jump) {
            // The jump moves the column on, so the model works from this copy; the references
            // taken into it below still describe the lines before the jump.
            const std::vector<st_G2_Line> lines = logic()->getLines();
            const st_G2_Line& here = lines[0];
            const int index = logic()->getCurIdx();
            const bool fourPieces = here.type == st_G2_Line::EVENT;
            ASSERT_EQ(logic()->checkJumpLeft(), !(fourPieces && index == 0));
            ASSERT_EQ(logic()->checkJumpRight(), !(fourPieces && index == 3));
            if (!fourPieces) {
                ++threePieceStates;
            }
            bool toLeft = choices() % 2 == 0;
            // A four-piece line closes at most one side at a time, left at index 0 and right at
            // index 3, so turning round always gives an allowed jump and a target inside the line
            // above.
            if (!(toLeft ? logic()->checkJumpLeft() : logic()->checkJumpRight())) {
                ++edgeRefusals;
                toLeft = !toLeft;
            }
            const auto [left, right] = neighbours(here, index);
            const int target = toLeft ? left : right;
            const st_G2_Line& above = lines[1];
            ASSERT_GE(target, 0);
            ASSERT_LT(target, static_cast<int>(above.grounds.size()));
            const st_G2_Ground& piece = above.grounds[static_cast<size_t>(target)];
            // Only path pieces carry clocks, so looking at the path piece is enough to know
            // whether the line has one.
            const bool lineHasClock =
                above.grounds[static_cast<size_t>(pathOf(above))].item == st_G2_Ground::CLOCK;
            const float time = info()->time;
            const int score = info()->score;

            const bool landed = toLeft ? logic()->jumpLeft() : logic()->jumpRight();

            if (piece.kind == st_G2_Ground::TRAP) {
                EXPECT_FALSE(landed);
                EXPECT_EQ(logic()->getCurIdx(), pathOf(above)) << "a trap puts the character on the path";
                // The loss is exactly three seconds even if the line holds a clock; a clock
                // claimed by the move to the path would have made it a gain of two.
                EXPECT_EQ(info()->time, time - 3.0f);
                EXPECT_EQ(info()->score, score);
                ++traps;
                clocksLostToTraps += lineHasClock;
            } else {
                EXPECT_TRUE(landed);
                EXPECT_EQ(logic()->getCurIdx(), target);
                EXPECT_EQ(info()->score, score + 1);
                EXPECT_EQ(logic()->getItem(), piece.item);
                EXPECT_EQ(info()->time, piece.item == st_G2_Ground::CLOCK ? time + 5.0f : time);
                clocks += piece.item == st_G2_Ground::CLOCK;
                plainLandings += piece.kind == st_G2_Ground::PLAIN;
            }
            const std::vector<st_G2_Line> after = logic()->getLines();
            ASSERT_EQ(after.size(), 12u);
            EXPECT_EQ(after[0].grounds.size(), above.grounds.size()) << "the line landed on is current";
            // The start line is gone after the first jump, so all twelve lines are checked from
            // entry 0, including the one added at the top.
            expectColumn(after, 0);
        }
    }
    // The counters make sure the 1200 jumps met each case; otherwise its checks could pass without
    // ever having run.
    EXPECT_GT(edgeRefusals, 0);
    EXPECT_GT(traps, 0);
    EXPECT_GT(clocks, 0);
    EXPECT_GT(plainLandings, 0);
    EXPECT_GT(clocksLostToTraps, 0);
    EXPECT_GT(threePieceStates, 0);
}

TEST_F(G2GameLogicTest, TheStartLineSendsTheCharacterToPieceOneOrTwo) {
    struct Case {
        bool toLeft;
        int landing;
    };
    for (const Case& c : {Case{true, 1}, Case{false, 2}}) {
        SCOPED_TRACE(c.toLeft);
        // Each case needs its own start line, since a jump replaces it. The seed is not set again,
        // so the second case gets the next column of the sequence.
        logic()->restart();
        EXPECT_TRUE(logic()->checkJumpLeft());
        EXPECT_TRUE(logic()->checkJumpRight());
        const st_G2_Line first = logic()->getLines()[1];
        const bool trap = first.grounds[static_cast<size_t>(c.landing)].kind == st_G2_Ground::TRAP;
        EXPECT_EQ(c.toLeft ? logic()->jumpLeft() : logic()->jumpRight(), !trap);
        // The path of the first line is piece 1 or 2, so a trap on one of them moves the character
        // to the other: a left jump onto a trap at 1 ends at index 2.
        EXPECT_EQ(logic()->getCurIdx(), trap ? pathOf(first) : c.landing);
    }
}

TEST_F(G2GameLogicTest, TimeMayRiseAboveTwentyAndFallBelowZero) {
    logic()->restart();
    // The change is added without a limit on either side: 20 + 5 = 25, then 25 - 27.5 = -2.5.
    // These values are exact in binary, so they can be compared for equality.
    logic()->updateTime(5.0f);
    EXPECT_EQ(info()->time, 25.0f);
    logic()->updateTime(-27.5f);
    EXPECT_EQ(info()->time, -2.5f);
    logic()->updateScore(3);
    EXPECT_EQ(info()->score, 3);
}

} // namespace
