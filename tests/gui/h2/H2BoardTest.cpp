/*
 * Plays game H2 through its view and checks how boards are built, what a touch does, what a
 * cleared level earns, how the game ends and how the pool recycles. Most tests press start first
 * and then let H2TestAccess put a chosen level or index in place through the view's own
 * initNextLevel. Touches change the board at once, while the countdown, the show after a cleared
 * level and the end screen need frames from step.
 */
#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParticleSystem.h"
#include "gui/h2/mainGame/H2_DragonPool.h"
#include "tests/gui/h2/H2Fixture.h"

namespace {

using Cell = H2_MainGameView::DRAGON_INFO;

// Counts the cells of each colour and drops the colour numbers, so a test can state the split
// without knowing which colours were drawn: a board of 3, 1, 3, 3, 1 gives {2, 3}. A colour with
// no cell adds no entry, not a zero.
std::vector<int> sortedColorCounts(const std::vector<Cell>& board) {
    std::map<int, int> counts;
    for (const Cell& cell : board) {
        ++counts[cell.color];
    }
    std::vector<int> sorted;
    for (const auto& [color, count] : counts) {
        sorted.push_back(count);
    }
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

} // namespace

TEST_F(H2Fixture, AFreshGameStartsOnTheFirstFileLevel) {
    EXPECT_EQ(view->getLevels().size(), 30u);
    start();
    EXPECT_EQ(view->getLevelIndex(), 0);
    EXPECT_EQ(view->getGameState(), H2_MainGameView::kPlaying);
    EXPECT_FLOAT_EQ(view->getTimeLeft(), 20.0f);
    EXPECT_EQ(view->getTotalScore(), 0);
    // File level "1" is [1, 1, 2]: one row of two dragons in one colour.
    EXPECT_EQ(view->getBoard().size(), 2u);
    EXPECT_EQ(view->getLevelColors().size(), 1u);
    EXPECT_EQ(view->getTimeLabel()->getString(), "");
    // The one-colour board is uniform from the start, yet building it must neither pay a second
    // nor start the show.
    EXPECT_EQ(findLabel("+1Sec"), nullptr);
    EXPECT_FALSE(played("h2/perfect.mp3"));
    step();
    EXPECT_EQ(view->getTimeLabel()->getString(), "19.98");
}

TEST_F(H2Fixture, LevelsRepeatTheFileWithOneAndTwoMoreColours) {
    const auto& levels = view->getLevels();
    for (size_t n = 0; n < 10; ++n) {
        for (size_t pass = 0; pass < 3; ++pass) {
            // Index 23 is pass 2 of n = 3: a 2 x 3 level of two colours returns there with four,
            // worth 2 * 3 * 4 = 24 points.
            const auto& level = levels[pass * 10 + n];
            EXPECT_EQ(level.colorCount, levels[n].colorCount + static_cast<int>(pass));
            EXPECT_EQ(level.rows, levels[n].rows);
            EXPECT_EQ(level.cols, levels[n].cols);
            EXPECT_EQ(level.points, level.rows * level.cols * level.colorCount);
        }
    }
}

TEST_F(H2Fixture, BoardsAreBalancedAcrossTheirColours) {
    struct Case {
        int colors, rows, cols;
        std::vector<int> counts;
    };
    // Counts are in ascending order, as sortedColorCounts returns them, and differ by one at most:
    // nine cells in two colours split into 4 and 5.
    const Case cases[] = {
        {2, 2, 2, {2, 2}},
        {2, 3, 3, {4, 5}},
        {3, 3, 3, {3, 3, 3}},
        {4, 6, 4, {6, 6, 6, 6}},
    };
    start();
    for (const Case& c : cases) {
        // The colours are drawn at random, so one balanced board would prove little.
        for (int round = 0; round < 20; ++round) {
            H2TestAccess::playBoard(view, {c.colors, c.rows, c.cols, c.rows * c.cols * c.colors});
            ASSERT_EQ(view->getBoard().size(), static_cast<size_t>(c.rows * c.cols));
            EXPECT_EQ(sortedColorCounts(view->getBoard()), c.counts)
                << c.rows << " x " << c.cols << " with " << c.colors << " colours, round " << round;
        }
    }
}

TEST_F(H2Fixture, ABoardWithFewerCellsThanColoursNeedsNoBalance) {
    start();
    H2TestAccess::playBoard(view, {3, 1, 2, 6});
    EXPECT_EQ(view->getLevelColors().size(), 3u);
    EXPECT_EQ(view->getBoard().size(), 2u);
}

TEST_F(H2Fixture, DragonsStandInRowMajorOrderOnTheGrid) {
    start();
    H2TestAccess::playBoard(view, {2, 3, 4, 24});
    // The grid is centred on the 720 x 1280 design area: x is (720 - 588) / 2 = 66 and y is (1280
    // - 471) / 2 = 404.5.
    const engine::Vec2 origin = view->getBoardOrigin();
    EXPECT_FLOAT_EQ(origin.x, (720.0f - 4 * 147.0f) / 2);
    EXPECT_FLOAT_EQ(origin.y, (1280.0f - 3 * 157.0f) / 2);
    const auto& board = view->getBoard();
    for (size_t i = 0; i < board.size(); ++i) {
        EXPECT_EQ(board[i].row, static_cast<int>(i / 4));
        EXPECT_EQ(board[i].col, static_cast<int>(i % 4));
        EXPECT_EQ(board[i].dragon->getParent(), view->getBoardLayer());
        EXPECT_EQ(board[i].dragon->getColorCode(), board[i].color);
        EXPECT_FLOAT_EQ(board[i].dragon->getPositionX(),
                        origin.x + static_cast<float>(board[i].col) * 147.0f);
        // Rows stand 156 apart while the origin reckons 157 for each, so row 2 starts at 404.5 +
        // 312 = 716.5.
        EXPECT_FLOAT_EQ(board[i].dragon->getPositionY(),
                        origin.y + static_cast<float>(board[i].row) * 156.0f);
    }
}

TEST_F(H2Fixture, TouchesFollowTheColourCycle) {
    start();
    // Find the seed whose two colours come out as [3, 1].
    bool found = false;
    // The loop condition is tested before the next seed is set, so the board that matched is the
    // one still in play below.
    for (long seed = 1; seed < 500 && !found; ++seed) {
        srand48(seed);
        H2TestAccess::playBoard(view, {2, 2, 2, 8});
        found = view->getLevelColors() == std::vector<int>{3, 1};
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(view->getNextColor(3), 1);
    EXPECT_EQ(view->getNextColor(1), 3);

    for (int from : {3, 1}) {
        const auto& board = view->getBoard();
        const auto cell =
            std::find_if(board.begin(), board.end(), [from](const Cell& c) { return c.color == from; });
        ASSERT_NE(cell, board.end());
        // Index and position are taken before the touch, because the touch puts another dragon in
        // the cell.
        const size_t index = static_cast<size_t>(cell - board.begin());
        const engine::Vec2 where = cell->dragon->getPosition();
        EXPECT_TRUE(touchBegan(centreOf(*cell)));
        const Cell& after = view->getBoard()[index];
        EXPECT_EQ(after.color, from == 3 ? 1 : 3);
        EXPECT_EQ(after.dragon->getColorCode(), after.color);
        // The repainted dragon stands where the old one stood, in the view itself.
        EXPECT_EQ(after.dragon->getPosition(), where);
        EXPECT_EQ(after.dragon->getParent(), view);
        EXPECT_EQ(after.dragon->getSprite()->getNumberOfRunningActions(), 1u);
        EXPECT_TRUE(played("h2/stick_grow_loop.wav"));
        // Two cells of each colour become one 3 and three 1s, then two of each again, so neither
        // touch clears the level; a new board would no longer fit this loop.
        if (view->getLevelIndex() != 0) {
            break;
        }
    }
}

TEST_F(H2Fixture, ClearingALevelScoresItAndAddsASecond) {
    start();
    for (int k : {0, 4, 12, 28}) {
        H2TestAccess::jumpToLevel(view, k);
        // Set after the jump, which treats the level before as cleared and so may change the time
        // itself.
        H2TestAccess::setTimeLeft(view, 10.0f);
        step(90); // the show of the previous level is over
        ASSERT_EQ(findLabel("+1Sec"), nullptr);
        // The 90 frames have cost 1.5 s, so this is about 8.5 and the cleared level must bring it
        // to 9.5.
        const float before = view->getTimeLeft();
        clearLevel();
        EXPECT_EQ(view->getLevelIndex(), k + 1);
        EXPECT_EQ(view->getTotalScore(), view->getLevels()[static_cast<size_t>(k)].points) << "level " << k;
        EXPECT_FLOAT_EQ(view->getTimeLeft(), before + 1.0f);
        EXPECT_NE(findLabel("+1Sec"), nullptr);
        EXPECT_FALSE(findAll<engine::ParticleSystem>().empty());
        EXPECT_TRUE(played("h2/perfect.mp3"));
        const auto& next = view->getLevels()[static_cast<size_t>(k + 1)];
        EXPECT_EQ(view->getBoard().size(), static_cast<size_t>(next.rows * next.cols));
        EXPECT_EQ(view->getLevelColors().size(), static_cast<size_t>(next.colorCount));
    }
    step(90);
    EXPECT_EQ(findLabel("+1Sec"), nullptr);
    EXPECT_TRUE(findAll<engine::ParticleSystem>().empty());
}

// The checks place the length of a show between 50 and 80 frames. The second starts 30 frames
// after the first, so 50 frames later the first would be over and whatever is still on screen
// belongs to the second.
TEST_F(H2Fixture, ALevelClearedDuringTheShowOfTheLastStartsTheShowOver) {
    start();
    clearLevel();
    step(30); // the show is under way
    clearLevel();
    EXPECT_EQ(view->getLevelIndex(), 2);
    EXPECT_EQ(findAll<engine::ParticleSystem>().size(), 1u);
    const auto labels = findAll<engine::Label>();
    EXPECT_EQ(std::count_if(labels.begin(), labels.end(),
                            [](const engine::Label* label) { return label->getString() == "+1Sec"; }),
              1);
    step(50); // more than the first show had left, less than the second lasts
    EXPECT_NE(findLabel("+1Sec"), nullptr);
    EXPECT_FALSE(findAll<engine::ParticleSystem>().empty());
    step(30);
    EXPECT_EQ(findLabel("+1Sec"), nullptr);
    EXPECT_TRUE(findAll<engine::ParticleSystem>().empty());
}

TEST_F(H2Fixture, ClearingTheLastLevelEndsTheGame) {
    start();
    H2TestAccess::jumpToLevel(view, 29);
    clearLevel();
    const int points = view->getLevels()[29].points;
    EXPECT_EQ(view->getTotalScore(), points);
    EXPECT_EQ(view->getGameState(), H2_MainGameView::kIdle);
    EXPECT_TRUE(view->getBoard().empty());
    EXPECT_TRUE(findAll<H2_Dragon>().empty()) << "the board went back to the pool";
    EXPECT_FALSE(view->getEndGameLayer()->isVisible());
    step();
    EXPECT_TRUE(view->getEndGameLayer()->isVisible());
    EXPECT_NE(findLabel(std::to_string(points)), nullptr);
}

TEST_F(H2Fixture, PoolsReuseFirstInFirstOut) {
    H2_DragonPool* pool = H2_DragonPool::getInstance();
    std::vector<engine::RefPtr<H2_Dragon>> held;
    // The view has filled the pool, so the queue is emptied first; otherwise older dragons would
    // come out ahead of the two returned below.
    while (pool->idleDragons(2) > 0) {
        held.emplace_back(pool->getDragonWithoutFly(2));
    }
    engine::RefPtr<H2_Dragon> first(H2_Dragon::create(2));
    engine::RefPtr<H2_Dragon> second(H2_Dragon::create(2));
    view->getBoardLayer()->addChild(first.get());
    pool->returnDragon(first.get(), 2);
    pool->returnDragon(second.get(), 2);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(pool->idleDragons(2), 2u);
    EXPECT_EQ(pool->getDragonWithoutFly(2), first.get());
    EXPECT_EQ(pool->getDragon(2), second.get());
    EXPECT_EQ(second->getSprite()->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(pool->idleDragons(2), 0u);

    engine::RefPtr<engine::Sprite> paint(pool->getPaint(4));
    paint->setOpacity(10);
    paint->setScale(1.5f);
    view->getBoardLayer()->addChild(paint.get());
    const size_t idle = pool->idlePaints(4);
    pool->returnPaint(paint.get(), 4);
    EXPECT_EQ(pool->idlePaints(4), idle + 1);
    EXPECT_EQ(paint->getParent(), nullptr);
    EXPECT_EQ(paint->getOpacity(), 255);
    EXPECT_FLOAT_EQ(paint->getScale(), 1.0f);
}

TEST_F(H2Fixture, ADirectorResetEmptiesThePool) {
    H2_DragonPool* pool = H2_DragonPool::getInstance();
    ASSERT_GT(pool->idleDragons(1), 0u) << "the view filled the pool";
    engine::Director::getInstance()->reset();
    for (int color = 1; color <= 4; ++color) {
        EXPECT_EQ(pool->idleDragons(color), 0u) << color;
        EXPECT_EQ(pool->idlePaints(color), 0u) << color;
    }
}

TEST_F(H2Fixture, ReplayingAGameCreatesNoNewDragonsOrPaints) {
    H2_DragonPool* pool = H2_DragonPool::getInstance();
    auto pooled = [pool] {
        size_t count = 0;
        for (int color = 1; color <= 4; ++color) {
            count += pool->idleDragons(color) + pool->idlePaints(color);
        }
        return count;
    };
    auto playWholeGame = [this] {
        // The same seed gives both games the same boards; with other colours the second could need
        // more dragons of one colour than the first left behind.
        srand48(7);
        view->restartGame();
        // A cleared level earns a second and the 50 frames after it cost only 0.83 s, so the
        // countdown does not end the game early.
        while (view->getGameState() == H2_MainGameView::kPlaying) {
            clearLevel();
            step(50); // splashes and runs are over
        }
        step(2);
        ASSERT_TRUE(view->getEndGameLayer()->isVisible());
    };
    start();
    playWholeGame();
    // The last board has gone back by now, so a dragon or paint created in the second game and
    // then returned would raise the count.
    const size_t afterFirst = pooled();
    EXPECT_GT(afterFirst, 0u);
    playWholeGame();
    EXPECT_EQ(pooled(), afterFirst);
}
