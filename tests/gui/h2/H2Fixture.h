#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioEngine.h"
#include "engine/base/RefPtr.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemSprite.h"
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

    static engine::Vec2 centreOf(engine::Node* node) {
        const engine::Size& size = node->getContentSize();
        return node->convertToWorldSpace({size.width / 2, size.height / 2});
    }

    static engine::Vec2 centreOf(const H2_MainGameView::DRAGON_INFO& cell) {
        const engine::Rect box = cell.dragon->getDragonRect();
        return {box.getMidX(), box.getMidY()};
    }

    /// The button carrying text, or null.
    engine::MenuItemSprite* buttonWithText(const std::string& text) const {
        engine::Label* label = findLabel(text);
        return label ? dynamic_cast<engine::MenuItemSprite*>(label->getParent()) : nullptr;
    }

    void press(engine::Node* button) {
        ASSERT_NE(button, nullptr);
        tap(centreOf(button));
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

    /// Whether effect path was played since the test began.
    static bool played(const std::string& path) {
        auto* audio = dynamic_cast<engine::NullAudioEngine*>(engine::Audio::get());
        for (const auto& call : audio->getCalls()) {
            if (call.kind == engine::NullAudioEngine::Call::Kind::PlayEffect && call.path == path) {
                return true;
            }
        }
        return false;
    }

    bool touchBegan(const engine::Vec2& point) {
        engine::RefPtr<engine::Touch> touch(engine::Touch::create(0, point));
        return view->onTouchBegan(touch.get(), nullptr);
    }

    H2_MainGameView* view = nullptr;
};
