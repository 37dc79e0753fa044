/*
 * Tests the rules alone, with a recording board in the place of the real view. The fixture hands
 * its board to the single GameLogic instance, and restart(seed) seeds the generator, deals a round
 * and empties the journal, so that a test sees just the calls that follow. The rules draw from the
 * C library's 48-bit generator, so a seed gives the same round again; tests fix a seed or search
 * for one with the layout they need. Walking to a cell uses real jumps and may collect items on
 * the way.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "gui/g1/mainGame/G1_BoardView.h"
#include "gui/g1/mainGame/GameLogic.h"

namespace {

/// Records what the rules tell the board, in order.
class RecordingBoard final : public G1_BoardView {
public:
    void renewItem(const std::vector<st_G1_ItemInfo>& items) override {
        journal.push_back("renewItem");
        lastItems = std::move(items);
    }
    void jumpTo(int column, int row) override {
        journal.push_back("jumpTo " + std::to_string(column) + " " + std::to_string(row));
    }

    std::vector<std::string> journal;
    std::vector<st_G1_ItemInfo> lastItems;
};

/// The rules without any engine: a fresh game from a seeded generator, told to a recording board.
class GameLogicTest : public ::testing::Test {
protected:
    void SetUp() override {
        logic->setView(&board);
        restart(1);
    }
    // The board dies with the fixture while the rules live on, so they must not keep a pointer to
    // it.
    void TearDown() override { logic->setView(nullptr); }

    void restart(long seed) {
        srand48(seed);
        logic->restart();
        // Drops the "renewItem" that the restart itself has just journaled.
        board.journal.clear();
    }

    /// Restarts with the seeds from 1 up until pick(logic) holds; the seed found, or 0.
    template <typename Pick> long findSeed(Pick pick) {
        // Each try is a full restart, so when pick holds, the rules already stand in the round
        // that was found and the test can go on from there. 0 can mean "none" because the search
        // begins at 1.
        for (long seed = 1; seed < 5000; ++seed) {
            restart(seed);
            if (pick()) {
                return seed;
            }
        }
        return 0;
    }

    /// The first item lying next to the character (diagonals included) of the given kind, or null.
    const st_G1_ItemInfo* neighbourItem(int kind) const {
        // The result points into the rules' list, so callers copy the item before a jump removes
        // it.
        for (const st_G1_ItemInfo& item : logic->getItems()) {
            if (item.kind == kind && logic->checkJumpTo(item.cell % 4, item.cell / 4)) {
                return &item;
            }
        }
        return nullptr;
    }

    /// Legal single steps towards (column, row) until the character stands there.
    void walkTo(int column, int row) {
        // Needs a round that has not ended: once ended is set, jumpTo() refuses each step and this
        // loop would not finish.
        while (logic->getColumn() != column || logic->getRow() != row) {
            const int dc = (column > logic->getColumn()) - (column < logic->getColumn());
            const int dr = (row > logic->getRow()) - (row < logic->getRow());
            logic->jumpTo(logic->getColumn() + dc, logic->getRow() + dr);
        }
    }

    int characterCell() const { return GameLogic::convertToIdx(logic->getColumn(), logic->getRow()); }

    void expectValidSet() const {
        const auto& items = logic->getItems();
        ASSERT_EQ(items.size(), 3u);
        // A set drops duplicates, so it holds three entries only if the three cells differ.
        std::set<int> cells;
        for (const st_G1_ItemInfo& item : items) {
            EXPECT_GE(item.cell, 0);
            EXPECT_LT(item.cell, 12);
            EXPECT_NE(item.cell, characterCell()) << "an item on the character's cell";
            EXPECT_TRUE(item.kind == 0 || item.kind == 1);
            cells.insert(item.cell);
        }
        EXPECT_EQ(cells.size(), 3u) << "two items on one cell";
    }

    // One instance serves all the tests, so its state carries over from one to the next until
    // SetUp() restarts it.
    GameLogic* logic = GameLogic::getInstance();
    RecordingBoard board;
};

// Cells are numbered along the rows as row x 4 + column, so (3, 2) is 2 x 4 + 3 = 11. Positions
// start at (240, 110) and grow by 250 per column and 200 per row: 240 + 3 x 250 = 990 and 110 + 2
// x 200 = 510.
TEST_F(GameLogicTest, BoardGeometry) {
    EXPECT_EQ(GameLogic::convertToIdx(0, 0), 0);
    EXPECT_EQ(GameLogic::convertToIdx(3, 0), 3);
    EXPECT_EQ(GameLogic::convertToIdx(0, 1), 4);
    EXPECT_EQ(GameLogic::convertToIdx(3, 2), 11);
    EXPECT_EQ(GameLogic::convertPosition(0, 0), engine::Vec2(240.0f, 110.0f));
    EXPECT_EQ(GameLogic::convertPosition(3, 2), engine::Vec2(990.0f, 510.0f));
}

TEST_F(GameLogicTest, RestartDrawsColumnThenRowAndResetsScoreTimeAndItems) {
    for (long seed : {1L, 2L, 7L, 12345L, 99991L}) {
        SCOPED_TRACE(seed);
        // Spoils the score, the clock and the end flag first, so that the values checked below can
        // come only from the restart.
        logic->getGameInfo()->score = 9;
        logic->getGameInfo()->time = -3.0f;
        logic->ended = true;

        srand48(seed);
        // Repeats the rules' own first two draws from the same seed. The order matters: a draw
        // added before them, or row before column, would shift the start cells.
        const int column = static_cast<int>(lrand48() % 4);
        const int row = static_cast<int>(lrand48() % 3);
        restart(seed);

        EXPECT_EQ(logic->getColumn(), column);
        EXPECT_EQ(logic->getRow(), row);
        EXPECT_EQ(logic->getPosition(), GameLogic::convertPosition(column, row));
        EXPECT_EQ(logic->getGameInfo()->score, 0);
        EXPECT_EQ(logic->getGameInfo()->time, 20.0f);
        EXPECT_FALSE(logic->ended);
        expectValidSet();
    }
}

TEST_F(GameLogicTest, RestartHandsTheBoardACopyOfTheNewItems) {
    // Seeds and restarts by hand, because the fixture's restart() would clear the journal entry
    // that is checked here.
    srand48(3);
    logic->restart();
    ASSERT_EQ(board.journal, std::vector<std::string>{"renewItem"});
    ASSERT_EQ(board.lastItems.size(), logic->getItems().size());
    for (size_t i = 0; i < board.lastItems.size(); ++i) {
        EXPECT_EQ(board.lastItems[i].cell, logic->getItems()[i].cell);
        EXPECT_EQ(board.lastItems[i].kind, logic->getItems()[i].kind);
    }
}

TEST_F(GameLogicTest, EverySetLiesOnThreeDistinctCellsOffTheCharacter) {
    for (long seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(seed);
        restart(seed);
        expectValidSet();
        for (int i = 0; i < 3; ++i) {
            logic->renewItem();
            expectValidSet();
        }
    }
}

TEST_F(GameLogicTest, ClocksComeAboutOnceInTwentyFive) {
    int clocks = 0;
    int items = 0;
    srand48(5);
    for (int i = 0; i < 2000; ++i) {
        logic->renewItem();
        for (const st_G1_ItemInfo& item : logic->getItems()) {
            // kind is 1 for a clock and 0 for an ordinary item, so the sum counts the clocks.
            clocks += item.kind;
            ++items;
        }
    }
    // Of 2000 x 3 = 6000 items about 240 should be clocks; the tolerance accepts shares from 0.03
    // to 0.05, that is 180 to 300.
    EXPECT_NEAR(static_cast<double>(clocks) / items, 1.0 / 25, 0.01);
}

TEST_F(GameLogicTest, AJumpIsLegalExactlyWithinOneColumnAndOneRow) {
    struct Case {
        int fromColumn, fromRow, toColumn, toRow;
        bool legal;
    };
    const Case cases[] = {
        {1, 1, 1, 1, true},  {1, 1, 0, 0, true},  {1, 1, 1, 0, true},  {1, 1, 2, 0, true},
        {1, 1, 0, 1, true},  {1, 1, 2, 1, true},  {1, 1, 0, 2, true},  {1, 1, 1, 2, true},
        {1, 1, 2, 2, true},  {1, 1, 3, 1, false}, {1, 1, 3, 2, false}, {0, 0, 2, 0, false},
        {0, 0, 0, 2, false}, {0, 0, 2, 2, false}, {3, 2, 1, 2, false}, {3, 2, 3, 0, false},
        {0, 1, 3, 1, false}, {3, 0, 2, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.fromColumn << "," << c.fromRow << " -> " << c.toColumn << "," << c.toRow);
        // Walk to the start cell, whatever it collects on the way.
        walkTo(c.fromColumn, c.fromRow);
        // The walk has journaled its own jumps, and a refused jump is recognised by an empty
        // journal.
        board.journal.clear();
        const int score = logic->getGameInfo()->score;
        const float time = logic->getGameInfo()->time;

        EXPECT_EQ(logic->checkJumpTo(c.toColumn, c.toRow), c.legal);
        logic->jumpTo(c.toColumn, c.toRow);
        if (c.legal) {
            EXPECT_EQ(logic->getColumn(), c.toColumn);
            EXPECT_EQ(logic->getRow(), c.toRow);
            ASSERT_FALSE(board.journal.empty());
            // Looks at the last entry alone, because a jump that collects the last item journals
            // "renewItem" first.
            EXPECT_EQ(board.journal.back(),
                      "jumpTo " + std::to_string(c.toColumn) + " " + std::to_string(c.toRow));
        } else {
            EXPECT_EQ(logic->getColumn(), c.fromColumn);
            EXPECT_EQ(logic->getRow(), c.fromRow);
            EXPECT_TRUE(board.journal.empty()) << "a refused jump reached the board";
            EXPECT_EQ(logic->getGameInfo()->score, score);
            EXPECT_EQ(logic->getGameInfo()->time, time);
        }
    }
}

TEST_F(GameLogicTest, JumpingInPlaceCollectsNothing) {
    const auto before = logic->getItems().size();
    logic->jumpTo(logic->getColumn(), logic->getRow());
    // Staying in place is a legal jump and still reaches the board, but no item can lie on the
    // character's own cell.
    EXPECT_EQ(board.journal, std::vector<std::string>{"jumpTo " + std::to_string(logic->getColumn()) + " " +
                                                      std::to_string(logic->getRow())});
    EXPECT_EQ(logic->getItems().size(), before);
    EXPECT_EQ(logic->getGameInfo()->score, 0);
}

TEST_F(GameLogicTest, AnOrdinaryItemScoresAPointAndLeavesTheTime) {
    ASSERT_NE(findSeed([this] { return neighbourItem(0) != nullptr; }), 0);
    // Copied, because the jump removes the item that the pointer leads to.
    const st_G1_ItemInfo item = *neighbourItem(0);
    logic->jumpTo(item.cell % 4, item.cell / 4);
    EXPECT_EQ(logic->getGameInfo()->score, 1);
    EXPECT_EQ(logic->getGameInfo()->time, 20.0f);
    EXPECT_EQ(logic->getItems().size(), 2u);
    for (const st_G1_ItemInfo& left : logic->getItems()) {
        EXPECT_NE(left.cell, item.cell);
    }
}

TEST_F(GameLogicTest, AClockAddsExactlyOneSecondWhateverTheTimeLeft) {
    const long seed = findSeed([this] { return neighbourItem(1) != nullptr; });
    ASSERT_NE(seed, 0);
    for (float left : {20.0f, 0.37f, 33.5f}) {
        SCOPED_TRACE(left);
        // The same seed puts the clock item back beside the character after the pass before has
        // eaten it.
        restart(seed);
        logic->getGameInfo()->time = left;
        const st_G1_ItemInfo clock = *neighbourItem(1);
        // Calls the collecting step directly, without a jump, so the character stays where it is
        // and the board is not involved.
        EXPECT_TRUE(logic->checkEat(clock.cell % 4, clock.cell / 4));
        EXPECT_EQ(logic->getGameInfo()->time, left + 1.0f) << "the time may also pass 20";
        EXPECT_EQ(logic->getGameInfo()->score, 0);
    }
}

TEST_F(GameLogicTest, CheckEatOnAnEmptyCellCollectsNothing) {
    std::set<int> occupied;
    for (const st_G1_ItemInfo& item : logic->getItems()) {
        occupied.insert(item.cell);
    }
    int empty = 0;
    // Three items can cover cells 0 to 2 at most, so the search stops at cell 3 or earlier.
    while (occupied.count(empty)) {
        ++empty;
    }
    EXPECT_FALSE(logic->checkEat(empty % 4, empty / 4));
    EXPECT_EQ(logic->getItems().size(), 3u);
    EXPECT_EQ(logic->getGameInfo()->score, 0);
}

TEST_F(GameLogicTest, TheThirdItemPlacesTheNextSetBeforeTheBoardAnimatesTheJump) {
    for (long seed : {1L, 4L, 8L, 21L}) {
        SCOPED_TRACE(seed);
        restart(seed);
        // Collect the first two items, then step next to the last one.
        while (logic->getItems().size() > 1) {
            // A copy, since arriving on the cell takes the item out of the list during the walk.
            const st_G1_ItemInfo next = logic->getItems().front();
            walkTo(next.cell % 4, next.cell / 4);
        }
        const st_G1_ItemInfo last = logic->getItems().front();
        const int column = last.cell % 4;
        const int row = last.cell / 4;
        const int dc = (column > logic->getColumn()) - (column < logic->getColumn());
        const int dr = (row > logic->getRow()) - (row < logic->getRow());
        // Stops one step short, on the side the character comes from. With the character at (0, 0)
        // and the item at (3, 1), dc and dr are both 1 and the walk goes to (2, 0), from where the
        // last jump is legal.
        walkTo(column - dc, row - dr);
        ASSERT_EQ(logic->getItems().size(), 1u) << "the approach collected the last item already";

        board.journal.clear();
        logic->jumpTo(column, row);
        EXPECT_EQ(board.journal, (std::vector<std::string>{"renewItem", "jumpTo " + std::to_string(column) +
                                                                            " " + std::to_string(row)}));
        // The new set is placed from the cell the character landed on.
        expectValidSet();
    }
}

TEST_F(GameLogicTest, AfterTheEndEveryJumpIsIgnoredUntilARestart) {
    logic->ended = true;
    const int column = logic->getColumn();
    const int row = logic->getRow();
    // A neighbouring column that is on the board from any start cell: 0 goes to 1, 3 goes to 2.
    // The jump is legal by distance, so only the ended flag can refuse it.
    const int target = column == 0 ? 1 : column - 1;
    logic->jumpTo(target, row);
    logic->jumpTo(column, row);
    EXPECT_TRUE(board.journal.empty());
    EXPECT_EQ(logic->getColumn(), column);

    // Seed 1 is also the one SetUp() used, so the character is back on the same cell and target is
    // still one step away.
    restart(1);
    logic->jumpTo(target, row);
    EXPECT_EQ(logic->getColumn(), target);
    EXPECT_FALSE(board.journal.empty());
}

TEST_F(GameLogicTest, TimeRunsDownByTheFrameTimeAndScoreCountsUp) {
    logic->updateTime(0.25f);
    logic->updateTime(0.5f);
    // 20 - 0.25 - 0.5 = 19.25; each of these values is exact in binary, so plain equality holds.
    EXPECT_EQ(logic->getGameInfo()->time, 19.25f);
    logic->addScore();
    logic->addScore();
    EXPECT_EQ(logic->getGameInfo()->score, 2);
}

TEST_F(GameLogicTest, WithoutABoardTheRulesStillPlay) {
    logic->setView(nullptr);
    srand48(2);
    logic->restart();
    // Both the restart and this jump would report to a board, so together they cover the two calls
    // the rules must leave out when there is none.
    logic->jumpTo(logic->getColumn(), logic->getRow());
    expectValidSet();
}

} // namespace
