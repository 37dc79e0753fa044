#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/runtime/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "gui/base/BaseEndGame.h"
#include "gui/h2/mainGame/H2_Dragon.h"
#include "gui/h2/mainGame/H2_MainGameView.h"
#include "tests/support/EngineFixture.h"

/// Puts the game in states that take long to reach by playing.
class H2TestAccess {
public:
    /// Builds the board of level index (as if the one before had just been cleared), then forgets
    /// the points that scored.
    static void jumpToLevel(H2_MainGameView* view, int index) {
        view->levelIndex = index - 1;
        view->initNextLevel();
        view->totalScore = 0;
    }
    /// Builds level as the first level of a game would be built.
    static void playBoard(H2_MainGameView* view, const H2_MainGameView::LEVEL_INFO& level) {
        view->levels[0] = level;
        view->levelIndex = -1;
        view->initNextLevel();
    }
    static void setTimeLeft(H2_MainGameView* view, float seconds) { view->timeLeft = seconds; }
};

/// Game H2 in the scene, not started yet.
class H2Fixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        view = H2_MainGameView::create();
        scene()->addChild(view);
        step();
    }

    using EngineFixture::centreOf;

    static engine::Vec2 centreOf(const H2_MainGameView::DRAGON_INFO& cell) {
        const engine::Rect box = cell.dragon->getDragonRect();
        return {box.getMidX(), box.getMidY()};
    }

    void start() { press(buttonWithText("START GAME")); }

    /// Repaints dragons until the board has one colour, keeping the first cell's colour.
    void clearLevel() {
        const int level = view->getLevelIndex();
        for (int touches = 0;
             view->getLevelIndex() == level && view->getGameState() == H2_MainGameView::kPlaying; ++touches) {
            ASSERT_LT(touches, 200) << "the board never came to one colour";
            // A board of one colour from the start (one colour, or fewer cells than colours) is
            // cleared, or broken up, by touching its first dragon.
            const auto& board = view->getBoard();
            auto odd = std::find_if(board.begin(), board.end(),
                                    [&board](const auto& cell) { return cell.color != board.front().color; });
            tap(centreOf(odd == board.end() ? board.front() : *odd));
        }
    }

    bool touchBegan(const engine::Vec2& point) {
        engine::RefPtr<engine::Touch> touch(engine::Touch::create(0, point));
        return view->onTouchBegan(touch.get(), nullptr);
    }

    H2_MainGameView* view = nullptr;
};
