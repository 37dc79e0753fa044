/*
 * Plays game H3 through its view: a level is cleared by touching every dragon off the board, and a
 * dragon with a hat takes one touch for the hat, a wait while it breaks, and a second touch.
 * H3TestAccess writes the view's index, time and state to skip long play. Touches act at once; the
 * countdown, the breaking of hats and the end screen need frames from step. Dragons, hats and
 * paints come from one shared pool, whose idle counts tell whether they were given back.
 */
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/runtime/FileUtils.h"
#include "engine/runtime/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "gui/base/BaseEndGame.h"
#include "gui/h3/mainGame/H3_Constants.h"
#include "gui/h3/mainGame/H3_Dragon.h"
#include "gui/h3/mainGame/H3_DragonPool.h"
#include "gui/h3/mainGame/H3_MainGameView.h"
#include "tests/support/EngineFixture.h"

/// Puts the game in states that take long to reach by playing.
class H3TestAccess {
public:
    /// Builds the board of level index, as if the one before had just been cleared.
    static void jumpToLevel(H3_MainGameView* view, int index) {
        // initNextLevel moves to the next index itself, hence the one below: 19 is reached from
        // 18. The score is left alone, as points come from touches and not from a cleared level.
        view->levelIndex = index - 1;
        view->initNextLevel();
    }
    static void setTimeLeft(H3_MainGameView* view, float seconds) { view->timeLeft = seconds; }
    static void setGameState(H3_MainGameView* view, int state) { view->gameState = state; }
};

namespace {

using Cell = H3_MainGameView::DRAGON_INFO;

constexpr float kBreakTime = 0.3f; // seconds of the hat's break animation

class H3Fixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        view = H3_MainGameView::create();
        scene()->addChild(view);
        step();
    }

    using EngineFixture::centreOf;

    static engine::Vec2 centreOf(const Cell& cell) {
        const engine::Rect box = cell.dragon->getDragonRect();
        return {box.getMidX(), box.getMidY()};
    }

    void start() { press(buttonWithText("START GAME")); }

    // Asks the view's handler directly, so a test sees whether the touch was taken or refused;
    // nothing else in the scene gets a chance at it.
    bool touchBegan(const engine::Vec2& point) {
        engine::RefPtr<engine::Touch> touch(engine::Touch::create(0, point));
        return view->onTouchBegan(touch.get(), nullptr);
    }

    /// Removes every dragon of the board, knocking hats off first and waiting out their break.
    void clearLevel() {
        const int level = view->getLevelIndex();
        for (int touches = 0;
             view->getLevelIndex() == level && view->getGameState() == H3_MainGameView::kPlaying; ++touches) {
            ASSERT_LT(touches, 200) << "the board never emptied";
            const auto& board = view->getBoard();
            // While the game is playing on the same level some dragon is still on the board,
            // because removing the last one moves on at once; the search therefore finds a cell.
            const auto cell =
                std::find_if(board.begin(), board.end(), [](const Cell& c) { return c.onBoard; });
            const bool hatted = cell->dragon->getHatState() == h3::kHatOn;
            tap(centreOf(*cell));
            if (hatted) {
                // Twenty frames outlast the 0.3 s break, which is 18. Touches during the break
                // have no effect, so without the wait the loop would run into its limit of 200.
                step(20);
            }
        }
    }

    // Counts a hat only when the cell's flag, the sprite and the dragon's state agree, so a
    // mismatch shows up as a missing hat.
    static size_t hatsOn(const std::vector<Cell>& board) {
        return static_cast<size_t>(std::count_if(board.begin(), board.end(), [](const Cell& cell) {
            return cell.hasHat && cell.dragon->getHat() && cell.dragon->getHatState() == h3::kHatOn;
        }));
    }

    H3_MainGameView* view = nullptr;
};

} // namespace

TEST_F(H3Fixture, AFreshGameShowsTheFirstFileLevel) {
    start();
    EXPECT_EQ(view->getLevelIndex(), 0);
    EXPECT_FLOAT_EQ(view->getTimeLeft(), 20.0f);
    EXPECT_EQ(view->getScoreLabel()->getString(), "Score: 0");
    step();
    EXPECT_EQ(view->getScoreLabel()->getString(), "Score: 0");
    EXPECT_EQ(view->getTimeLabel()->getString(), "19.98");
    // File level "1" is [0, 2, 2].
    EXPECT_EQ(view->getBoard().size(), 4u);
    EXPECT_EQ(hatsOn(view->getBoard()), 0u);
}

TEST_F(H3Fixture, HatsSitOnDistinctDragonsAndTheSecondRoundAddsThree) {
    start();
    const auto& levels = view->getLevels();
    ASSERT_EQ(levels.size(), 30u);
    for (int index : {0, 3, 10, 13, 19}) {
        H3TestAccess::jumpToLevel(view, index);
        const auto& level = levels[static_cast<size_t>(index)];
        if (index >= 10) {
            EXPECT_EQ(level.hatCount, levels[static_cast<size_t>(index - 10)].hatCount + 3);
        }
        const auto& board = view->getBoard();
        ASSERT_EQ(board.size(), static_cast<size_t>(level.rows * level.cols));
        const auto flagged =
            std::count_if(board.begin(), board.end(), [](const Cell& c) { return c.hasHat; });
        // Two hats put on one dragon would flag one cell fewer than hatCount.
        EXPECT_EQ(flagged, level.hatCount) << "level " << index;
        EXPECT_EQ(hatsOn(board), static_cast<size_t>(level.hatCount)) << "level " << index;
        for (const Cell& cell : board) {
            EXPECT_EQ(cell.dragon->getHat() != nullptr, cell.hasHat);
            EXPECT_EQ(cell.dragon->getParent(), view->getBoardLayer());
        }
    }
}

TEST_F(H3Fixture, ADirectorResetEmptiesThePoolHatsIncluded) {
    H3_DragonPool* pool = H3_DragonPool::getInstance();
    ASSERT_GT(pool->idleHats(), 0u) << "the view filled the pool";
    engine::Director::getInstance()->reset();
    EXPECT_EQ(pool->idleHats(), 0u);
    for (int color = 1; color <= 4; ++color) {
        EXPECT_EQ(pool->idleDragons(color), 0u) << color;
        EXPECT_EQ(pool->idlePaints(color), 0u) << color;
    }
}

TEST_F(H3Fixture, AHattedDragonTakesTwoTouchesAndScoresThree) {
    start();
    // Level 10 is the first file level again with 0 + 3 hats, so three of its four dragons wear
    // one.
    H3TestAccess::jumpToLevel(view, 10);
    const auto& board = view->getBoard();
    const auto cell = std::find_if(board.begin(), board.end(), [](const Cell& c) { return c.hasHat; });
    ASSERT_NE(cell, board.end());
    engine::RefPtr<H3_Dragon> dragon = cell->dragon;
    const size_t idleHats = H3_DragonPool::getInstance()->idleHats();

    EXPECT_TRUE(touchBegan(centreOf(*cell)));
    // Knocking the hat off pays 2 at once, before the break is over; the dragon itself pays 1
    // later, 3 in all.
    EXPECT_EQ(view->getTotalScore(), 2);
    EXPECT_EQ(dragon->getHatState(), h3::kHatBreaking);
    EXPECT_TRUE(played("h3/kick.wav"));
    EXPECT_TRUE(touchBegan(centreOf(*cell))) << "consumed without effect while the hat breaks";
    EXPECT_EQ(view->getTotalScore(), 2);
    EXPECT_TRUE(cell->onBoard);

    step(static_cast<int>(kBreakTime * 60) + 2);
    EXPECT_EQ(dragon->getHatState(), h3::kNoHat);
    EXPECT_EQ(dragon->getHat(), nullptr);
    EXPECT_EQ(H3_DragonPool::getInstance()->idleHats(), idleHats + 1);

    EXPECT_TRUE(touchBegan(centreOf(*cell)));
    EXPECT_EQ(view->getTotalScore(), 3);
    // A removed dragon keeps its cell, marked as off the board, so the cell can still be read; the
    // level goes on because three other dragons remain.
    EXPECT_FALSE(cell->onBoard);
    EXPECT_EQ(dragon->getParent(), nullptr);
    EXPECT_TRUE(played("h3/stick_grow_loop.wav"));
    EXPECT_FALSE(touchBegan(centreOf(*cell))) << "a removed dragon is not there to touch";
}

TEST_F(H3Fixture, TheLastDragonClearsTheLevel) {
    start();
    // After 1.5 s the time is about 18.5, so the extra second gives 19.5 and cannot be taken for a
    // fresh 20.
    step(90);
    const float before = view->getTimeLeft();
    const auto& board = view->getBoard();
    for (size_t i = 0; i + 1 < board.size(); ++i) {
        ASSERT_TRUE(touchBegan(centreOf(board[i])));
    }
    EXPECT_EQ(view->getLevelIndex(), 0);
    EXPECT_EQ(findLabel("+1Sec"), nullptr);
    ASSERT_TRUE(touchBegan(centreOf(board.back())));
    EXPECT_EQ(view->getLevelIndex(), 1);
    EXPECT_EQ(view->getTotalScore(), 4);
    EXPECT_FLOAT_EQ(view->getTimeLeft(), before + 1.0f);
    EXPECT_NE(findLabel("+1Sec"), nullptr);
    EXPECT_FALSE(findAll<engine::ParticleSystem>().empty());
    EXPECT_TRUE(played("h3/perfect.mp3"));
    const auto& next = view->getLevels()[1];
    EXPECT_EQ(view->getBoard().size(), static_cast<size_t>(next.rows * next.cols));
}

// Thirty levels are listed, but the game ends once index 19 is cleared. The index still moves to
// 20.
TEST_F(H3Fixture, ClearingTheTwentiethLevelEndsTheGame) {
    start();
    H3TestAccess::jumpToLevel(view, 19);
    // clearLevel runs 20 frames for each hat, a third of a second, so plenty of time keeps the
    // countdown from ending the game first.
    H3TestAccess::setTimeLeft(view, 100.0f);
    clearLevel();
    EXPECT_EQ(view->getGameState(), H3_MainGameView::kIdle);
    EXPECT_EQ(view->getLevelIndex(), 20);
    step();
    EXPECT_TRUE(view->getEndGameLayer()->isVisible());
    EXPECT_NE(findLabel(std::to_string(view->getTotalScore())), nullptr);
}

TEST_F(H3Fixture, TimeUpPlaysTheStopSoundAndEndsTheGame) {
    start();
    // The frame finds no time left, makes the game idle and must show 0.00 and not a negative
    // time; the end screen follows one frame later.
    H3TestAccess::setTimeLeft(view, 0.0f);
    step();
    EXPECT_EQ(view->getGameState(), H3_MainGameView::kIdle);
    EXPECT_EQ(view->getTimeLabel()->getString(), "0.00");
    EXPECT_TRUE(played("sound/timer-stop.mp3"));
    step();
    EXPECT_TRUE(view->getEndGameLayer()->isVisible());
    EXPECT_FALSE(view->getBoard().empty()) << "the dragons stay behind the end screen";
}

TEST_F(H3Fixture, PausingHoldsTheCountdown) {
    start();
    step(30);
    const float before = view->getTimeLeft();
    press(view->getPauseBtn());
    EXPECT_EQ(view->getGameState(), H3_MainGameView::kPaused);
    step(60);
    EXPECT_FLOAT_EQ(view->getTimeLeft(), before);
    EXPECT_FALSE(touchBegan(centreOf(view->getBoard().front())));
    press(buttonWithText("CONTINUE"));
    EXPECT_EQ(view->getGameState(), H3_MainGameView::kPlaying);
    step();
    // Just one frame is missing: the 60 paused frames are not made up for on return.
    EXPECT_FLOAT_EQ(view->getTimeLeft(), before - 1.0f / 60);
}

TEST_F(H3Fixture, APauseOverTheEndReadsPausedAndGoesBackToIdle) {
    start();
    H3TestAccess::setTimeLeft(view, 0.0f);
    step(2);
    ASSERT_TRUE(view->getEndGameLayer()->isVisible());
    view->pauseGame(); // as a host does when the window loses the focus
    EXPECT_EQ(view->getGameState(), H3_MainGameView::kPaused);
    // Continuing returns to the state that was there before the pause, here idle, so the ended
    // game does not start counting again.
    press(buttonWithText("CONTINUE"));
    EXPECT_EQ(view->getGameState(), H3_MainGameView::kIdle) << "the ended game, as it was";
    step(30);
    EXPECT_FLOAT_EQ(view->getTimeLeft(), 0.0f);
    EXPECT_TRUE(view->getEndGameLayer()->isVisible());
}

// H3 numbers its states 2 paused, 3 level cleared, 4 time up; H2's numbers (2 level cleared, 3 time
// up, 4 paused) mean other things here.
TEST_F(H3Fixture, TheGameStateNumbersAreH3sOwn) {
    start();
    step();
    press(view->getPauseBtn());
    // Plain numbers and not the named constants, so a changed constant fails here.
    EXPECT_EQ(view->getGameState(), 2) << "paused";
    press(buttonWithText("CONTINUE"));
    EXPECT_EQ(view->getGameState(), 1) << "playing again";

    struct Case {
        int state;
        bool countsDown;
        bool ends; // the frame turns the state into idle and the game ends
    };
    const Case cases[] = {
        {1, true, false},
        {2, false, false}, // paused holds the countdown
        {3, false, false}, // level cleared, only ever seen inside the touch rule
        {4, false, true},  // time up ends the game in the same frame
    };
    // The cases share one game, and the one that ends it has to stay last.
    for (const Case& c : cases) {
        SCOPED_TRACE("state " + std::to_string(c.state));
        H3TestAccess::setTimeLeft(view, 10.0f);
        H3TestAccess::setGameState(view, c.state);
        step();
        // Time up has to end the game by its state alone, with the 10 seconds untouched.
        EXPECT_EQ(view->getTimeLeft() < 10.0f, c.countsDown);
        EXPECT_EQ(view->getGameState(), c.ends ? H3_MainGameView::kIdle : c.state);
        step();
        EXPECT_EQ(view->getEndGameLayer()->isVisible(), c.ends);
    }
}

TEST_F(H3Fixture, RestartReturnsEveryDragonWithoutAHat) {
    start();
    H3TestAccess::jumpToLevel(view, 19);
    // References keep the dragons alive for the checks after the pool has them back or the new
    // board reuses them.
    std::vector<engine::RefPtr<H3_Dragon>> old;
    for (const Cell& cell : view->getBoard()) {
        old.push_back(cell.dragon);
    }
    // One hat breaking, one worn, when the time runs out.
    const auto& board = view->getBoard();
    const auto hatted = std::find_if(board.begin(), board.end(), [](const Cell& c) { return c.hasHat; });
    ASSERT_NE(hatted, board.end());
    ASSERT_TRUE(touchBegan(centreOf(*hatted)));
    H3TestAccess::setTimeLeft(view, 0.0f);
    step(2);
    ASSERT_TRUE(view->getEndGameLayer()->isVisible());
    const size_t idleHats = H3_DragonPool::getInstance()->idleHats();
    // A breaking hat still belongs to its dragon, so it is counted with the worn ones two frames
    // into its 18.
    const size_t worn = static_cast<size_t>(
        std::count_if(old.begin(), old.end(), [](const auto& d) { return d->getHat() != nullptr; }));
    EXPECT_GE(worn, 2u);

    view->restartGame();
    EXPECT_EQ(view->getLevelIndex(), 0);
    // The first level has no hats, so none of those returned is taken out again: the idle count
    // rises by exactly the worn ones.
    EXPECT_EQ(H3_DragonPool::getInstance()->idleHats(), idleHats + worn);
    const auto& fresh = view->getBoard();
    for (const auto& dragon : old) {
        const bool reused =
            std::any_of(fresh.begin(), fresh.end(), [&dragon](const Cell& c) { return c.dragon == dragon; });
        if (!reused) {
            EXPECT_EQ(dragon->getParent(), nullptr);
        }
        EXPECT_EQ(dragon->getHat(), nullptr);
        EXPECT_EQ(dragon->getHatState(), h3::kNoHat);
    }
    step(60);
    for (const auto& dragon : old) {
        EXPECT_EQ(dragon->getHatState(), h3::kNoHat) << "no stale break finishes later";
    }
}

TEST_F(H3Fixture, PoolsReuseFirstInFirstOutAndStopGrowing) {
    H3_DragonPool* pool = H3_DragonPool::getInstance();
    std::vector<engine::RefPtr<engine::Sprite>> held;
    while (pool->idleHats() > 0) {
        held.emplace_back(pool->getHat());
    }
    engine::RefPtr<engine::Sprite> first(pool->getHat());
    engine::RefPtr<engine::Sprite> second(pool->getHat());
    pool->returnHat(first.get());
    pool->returnHat(second.get());
    EXPECT_EQ(pool->getHat(), first.get());
    EXPECT_EQ(pool->getHat(), second.get());

    auto pooled = [pool] {
        size_t count = pool->idleHats();
        for (int color = 1; color <= 4; ++color) {
            count += pool->idleDragons(color) + pool->idlePaints(color);
        }
        return count;
    };
    auto playWholeGame = [this] {
        // The same seed gives both games the same boards, so the second needs no more dragons,
        // hats or paints than the first.
        srand48(11);
        view->restartGame();
        // Set after the restart, since a new game begins with its own 20 seconds; the waits for
        // breaking hats could use those up before the last level.
        H3TestAccess::setTimeLeft(view, 1000.0f);
        while (view->getGameState() == H3_MainGameView::kPlaying) {
            clearLevel();
            step(50);
        }
        step(2);
        ASSERT_TRUE(view->getEndGameLayer()->isVisible());
        view->restartGame(); // gives the last board back
    };
    start();
    playWholeGame();
    // Both counts are taken with a new first board out of the pool, so they can be compared
    // directly.
    const size_t afterFirst = pooled();
    playWholeGame();
    EXPECT_EQ(pooled(), afterFirst);
}

TEST_F(H3Fixture, ALevelFileWithTooManyHatsIsReplacedByTheBuiltInLevels) {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("h3_levels_" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "h3");
    {
        std::ofstream out(root / "h3" / "lvl.json");
        // Member "1" fits in the first round, 2 hats on 4 dragons, but the second round adds three
        // and 5 do not fit.
        out << R"({"1": [2, 2, 2], "2": [1, 2, 3], "3": [1, 3, 3], "4": [2, 3, 3], "5": [2, 3, 4],
                   "6": [3, 4, 4], "7": [4, 4, 4], "8": [5, 5, 4], "9": [6, 5, 4], "10": [8, 6, 4]})";
    }
    const std::string shipped = engine::FileUtils::getInstance()->getAssetRoot();
    engine::FileUtils::getInstance()->setAssetRoot(root.string());
    // The root points at the test's tree only while the view is created; it is back in place
    // before any check can fail.
    engine::RefPtr<H3_MainGameView> read(H3_MainGameView::create());
    engine::FileUtils::getInstance()->setAssetRoot(shipped);
    std::filesystem::remove_all(root);

    EXPECT_TRUE(logContains("h3/lvl.json: member \"1\" asks for 5 hats on 4 dragons"));
    const auto& levels = read->getLevels();
    for (size_t i = 0; i < levels.size(); ++i) {
        // Index 23 has the count of h3::kBuiltInLevels[3] plus 6; the last ten levels follow the
        // rule though the game ends before them.
        EXPECT_EQ(levels[i].hatCount, h3::kBuiltInLevels[i % 10].count + 3 * static_cast<int>(i / 10));
        EXPECT_EQ(levels[i].rows, h3::kBuiltInLevels[i % 10].rows);
    }
}

TEST_F(H3Fixture, AHostileLevelFileIsRefusedAndTheBuiltInLevelsPlay) {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("h3_hostile_" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "h3");
    const std::string shipped = engine::FileUtils::getInstance()->getAssetRoot();
    struct Case {
        std::string text;
        std::string logged;
    };
    // The second text breaks two limits and the log names the board, so the board is checked
    // before the count. Its 46341 x 46341 cells are more than a 32-bit int can hold, and adding 3
    // to a count of 2147483647 would overflow as well.
    const Case cases[] = {
        {std::string(300000, '[') + std::string(300000, ']'), "h3/lvl.json: nests deeper than 16 levels"},
        {R"({"1": [2147483647, 46341, 46341]})", "member \"1\" has a board of 46341 x 46341"},
        {R"({"1": [2147483647, 2, 2]})", "member \"1\" has a count of 2147483647"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        // The stream closes at the end of the statement, so the view reads a complete file, and
        // opening it again replaces the text of the case before.
        std::ofstream(root / "h3" / "lvl.json", std::ios::binary) << c.text;
        engine::FileUtils::getInstance()->setAssetRoot(root.string());
        engine::RefPtr<H3_MainGameView> read(H3_MainGameView::create());
        engine::FileUtils::getInstance()->setAssetRoot(shipped);
        EXPECT_TRUE(logContains(c.logged));
        EXPECT_EQ(read->getLevels().front().rows, h3::kBuiltInLevels[0].rows);
        scene()->addChild(read.get());
        read->startGame();
        step(30);
        EXPECT_EQ(read->getGameState(), H3_MainGameView::kPlaying);
        EXPECT_EQ(read->getBoard().size(),
                  static_cast<size_t>(h3::kBuiltInLevels[0].rows * h3::kBuiltInLevels[0].cols));
        read->removeFromParent();
    }
    std::filesystem::remove_all(root);
}
