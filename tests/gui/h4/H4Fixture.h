#pragma once

#include <string>
#include <vector>

#include "app/UserVO.h"
#include "engine/director/Director.h"
#include "engine/runtime/Settings.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "gui/base/BaseEndGame.h"
#include "gui/h4/mainGame/H4_Char.h"
#include "gui/h4/mainGame/H4_MainGameView.h"
#include "tests/support/GameViewFixture.h"

/// Pokes the state that takes minutes of play to reach (a long climb, a full hand of balls).
class H4TestAccess {
public:
    static void setDistance(H4_MainGameView* view, float value) { view->distance = value; }
    static void setPlayTime(H4_MainGameView* view, float value) { view->playTime = value; }
    static void setBallCount(H4_MainGameView* view, int value) { view->ballCount = value; }
};

/// Game H4 in the scene, with 50 coins in a settings store that lives in memory.
class H4Fixture : public GameViewFixture<H4_MainGameView> {
protected:
    H4_Char* figure() const { return view->getCharacter(); }

    void start() { press(buttonWithText("START GAME")); }

    /// A tap high on the shaft, where it makes the figure leap.
    void leap() { tap({width() / 2, height() / 2}); }

    /// Hangs a cot right on the figure, so the next frame kills it.
    void hangCotOnFigure() {
        view->callEmnemy(100);
        view->getCots().back()->setPosition(figure()->getPosition());
    }

    /// Steps until the continue panel shows (at most 5 s); false if it never does.
    bool stepUntilPanel() {
        for (int i = 0; i < 300 && !view->getPanel()->isVisible(); ++i) {
            step(1, kDt);
        }
        return view->getPanel()->isVisible();
    }

    /// A death from a cot, up to the continue panel.
    void dieAndWaitForPanel() {
        hangCotOnFigure();
        step(1, kDt);
        ASSERT_TRUE(stepUntilPanel());
    }

    /// The path of the last effect played, "" when none.
    static std::string lastEffect() {
        const std::vector<std::string> effects = effectsPlayed();
        return effects.empty() ? "" : effects.back();
    }

    size_t actorsInPlay() const {
        return view->getBirds().size() + view->getSquirrels().size() + view->getArchers().size() +
               view->getBalls().size() + view->getCots().size();
    }
};
