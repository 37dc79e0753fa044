/*
 * Switches between the picker and the games and passes the host's keys to whichever is current.
 * The scene makers keep the shared state in step: at most one of picker and root is set, and both
 * point into the scene that is held here. launch() and openPicker() make a scene and hand it to
 * the Director, while the makers alone serve a run's first scene. Keys meant for a round go
 * through playedView(), which is null unless the game accepts input.
 */
#include "desktop/GameSession.h"

#include "app/SoundManager.h"
#include "app/shell/HelloWorld.h"
#include "desktop/GamePicker.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "gui/base/BaseMainGame.h"

namespace {

constexpr int kKeyTouchId = 100; // neither the window's mouse (0) nor one of its fingers (1 and up)

/// Where a tap presses a game's main button, as a share of the visible size: the games that have
/// one main action besides their on-screen buttons.
struct MainButton {
    int game;
    float x; // share of the visible width
    float y; // share of the visible height
};
constexpr MainButton kMainButtons[] = {
    {4, 0.75f, 0.5f}, // G4: the right half jumps
    {8, 0.5f, 0.5f},  // H4: anywhere above the ball button leaps
};

} // namespace

engine::Scene* GameSession::makePickerScene() {
    // Before the scene is made, because the picker reads the visible size while it builds itself.
    if (fitLayout) {
        fitLayout();
    }
    // Both actions capture this, so the session must outlive the picker.
    engine::Scene* next = GamePicker::createScene({[this](int chosen) { launch(chosen); },
                                                   [this] {
                                                       quitRequested = true;
                                                   }},
                                                  &picker);
    // Holds the new scene and lets go of the former one, so the plain pointers into that must
    // change along with it.
    scene = next;
    root = nullptr;
    game = 0;
    return next;
}

engine::Scene* GameSession::makeGameScene(int chosen) {
    engine::Scene* next = HelloWorld::createScene(chosen, adServer, &root);
    picker = nullptr;
    game = chosen;
    scene = next;
    return next;
}

void GameSession::openPicker() {
    SoundManager::getInstance()->stopMusic();
    replaceWith(makePickerScene());
}

void GameSession::launch(int chosen) {
    // makeGameScene() leaves the frame size alone, so it is fitted here.
    if (fitLayout) {
        fitLayout();
    }
    replaceWith(makeGameScene(chosen));
}

void GameSession::replaceWith(engine::Scene* next) {
    engine::Director* director = engine::Director::getInstance();
    // With no scene running there is nothing to replace.
    if (director->getRunningScene()) {
        director->replaceScene(next);
    } else {
        director->runWithScene(next);
    }
}

BaseMainGame* GameSession::getGameView() const {
    return root ? root->getGameView() : nullptr;
}

BaseMainGame* GameSession::playedView() const {
    BaseMainGame* view = getGameView();
    return view && view->acceptsInput() ? view : nullptr;
}

void GameSession::back() {
    if (picker) {
        picker->back();
    } else if (BaseMainGame* view = playedView()) {
        view->pauseGame();
    } else {
        // Also reached while a game has no view yet.
        openPicker();
    }
}

void GameSession::pauseForBackground() {
    if (BaseMainGame* view = playedView()) {
        view->pauseGame();
    }
}

void GameSession::toggleSound() {
    SoundManager* sound = SoundManager::getInstance();
    // With just one switch on, the first press turns both off and the next turns both on.
    const bool on = !(sound->getMusicEnabled() || sound->getSoundEnabled());
    sound->setMusicEnabled(on);
    sound->setSoundEnabled(on);
    if (on) {
        sound->resumeMusic();
    } else {
        sound->pauseMusic();
    }
}

void GameSession::activate() {
    if (picker) {
        picker->activate();
        return;
    }
    if (!playedView()) {
        return;
    }
    for (const MainButton& button : kMainButtons) {
        if (button.game == game) {
            engine::Director* director = engine::Director::getInstance();
            const engine::Size visible = director->getVisibleSize();
            // On a visible size of 720 x 1280 game 4 is pressed at (540, 640) and game 8 at (360,
            // 640).
            const engine::Vec2 point{visible.width * button.x, visible.height * button.y};
            director->queueTouch(engine::TouchPhase::Began, kKeyTouchId, point);
            // The same id as the start, so the two make one complete tap.
            director->queueTouch(engine::TouchPhase::Ended, kKeyTouchId, point);
        }
    }
}

void GameSession::moveSelection(int delta) {
    if (picker) {
        picker->moveSelection(delta);
    }
}
