/*
 * Tracks whether the picker or a game is current, and routes keys, back and pausing to it. Both
 * scene makers fit the layout, build the scene and update the shared state, so that at most one of
 * picker and root is set; openPicker() and launch() also hand the new scene to the Director. The
 * picker's callbacks lead back here, to launch() or the quit flag.
 */
#include "desktop/GameSession.h"

#include "app/SoundManager.h"
#include "app/shell/GameControls.h"
#include "app/shell/HelloWorld.h"
#include "desktop/GamePicker.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "gui/base/BaseMainGame.h"

namespace {

struct KeyName {
    GameSession::Key key;
    const char* name;
};
constexpr KeyName kKeyNames[] = {
    {GameSession::Key::Enter, "enter"}, {GameSession::Key::Space, "space"},
    {GameSession::Key::Up, "up"},       {GameSession::Key::Down, "down"},
    {GameSession::Key::Left, "left"},   {GameSession::Key::Right, "right"},
    {GameSession::Key::M, "m"},
};

} // namespace

const char* GameSession::keyName(Key key) {
    for (const KeyName& entry : kKeyNames) {
        if (entry.key == key) {
            return entry.name;
        }
    }
    return "";
}

// Leaves key untouched when no name matches.
bool GameSession::keyFromName(const std::string& name, Key& key) {
    for (const KeyName& entry : kKeyNames) {
        if (name == entry.name) {
            key = entry.key;
            return true;
        }
    }
    return false;
}

engine::Scene* GameSession::makePickerScene() {
    // Must come before the scene is created, because the picker reads the visible size while it is
    // being built.
    if (fitLayout) {
        fitLayout(0);
    }
    engine::Scene* next = GamePicker::createScene({[this](int chosen) { launch(chosen); },
                                                   [this] {
                                                       quitRequested = true;
                                                   }},
                                                  &picker);
    scene = next;
    // The root belonged to the scene just given up, so clearing it makes getGameView() return null
    // on the picker.
    root = nullptr;
    game = 0;
    return next;
}

engine::Scene* GameSession::makeGameScene(int chosen) {
    if (fitLayout) {
        fitLayout(chosen);
    }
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
    replaceWith(makeGameScene(chosen));
}

void GameSession::replaceWith(engine::Scene* next) {
    engine::Director* director = engine::Director::getInstance();
    if (director->getRunningScene()) {
        director->replaceScene(next);
    } else {
        director->runWithScene(next);
    }
}

BaseMainGame* GameSession::getGameView() const {
    return root ? root->getGameView() : nullptr;
}

// The order matters: declining a continue screen is tried first, pausing only if that did nothing,
// and the picker opens only when both return false.
void GameSession::back() {
    BaseMainGame* shown = getGameView();
    if (picker) {
        picker->back();
    } else if (!GameControls::declineIfAskingToContinue(shown) && !GameControls::pauseIfPlayed(shown)) {
        openPicker();
    }
}

void GameSession::pauseForBackground() {
    GameControls::pauseIfPlayed(getGameView());
}

void GameSession::toggleSound() {
    GameControls::toggleSound();
}

void GameSession::press(Key key) {
    switch (key) {
    case Key::M:
        toggleSound();
        return;
    case Key::Up:
    case Key::Left:
    case Key::Down:
    case Key::Right:
        if (picker) {
            // Up and Left step back, Down and Right forward: from entry 2, Up selects 1. The
            // picker clamps at both ends.
            picker->moveSelection(key == Key::Up || key == Key::Left ? -1 : 1);
        }
        return;
    case Key::Enter:
    case Key::Space:
        break;
    }
    if (!picker) {
        GameControls::pressMainAction(getGameView(), game);
    } else if (key == Key::Enter || !picker->isQuitQuestionShown()) {
        // Space is the jump of two games: a habitual press must never quit.
        picker->activate();
    }
}
