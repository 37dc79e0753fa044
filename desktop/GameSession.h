#pragma once

#include <functional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"

class BaseMainGame;
class GamePicker;
class HelloWorld;

/// Where the player is in a desktop run, the game picker or a game launched from it (or from
/// --game), and what the host's keys do there. The coin balance lives in UserVO throughout.
class GameSession {
public:
    /// Sets the Director's frame size for the next scene's layout (the window's current aspect).
    using LayoutFitter = std::function<void()>;

    explicit GameSession(std::string adServerUrl) : adServer(std::move(adServerUrl)) {}

    void setLayoutFitter(LayoutFitter fitter) { fitLayout = std::move(fitter); }

    /// A new picker scene, made the current one; for the first scene of the run.
    engine::Scene* makePickerScene();
    /// A new root scene of game (1..8), made the current one: its ad request, then its view; for the
    /// first scene of the run. The scene is laid out for the frame size as it is.
    engine::Scene* makeGameScene(int game);
    /// Replaces the running scene with a new picker (and stops the game's music).
    void openPicker();
    /// Replaces the running scene with the root layer of game (1..8): its ad request, then its view.
    void launch(int game);

    /// Back that no dialog took: on the picker asks (or stops asking) before quitting; in a round
    /// being played, the game's own pause; on any other screen of a game (start, pause, end,
    /// continue), back to the picker.
    void back();
    /// The window lost the focus or was minimised: a game being played pauses.
    void pauseForBackground();
    /// M: both sound switches off (the music stopped), or both on again (the music the current game
    /// asked for starts again). Holds for the run, across games and the background; not stored.
    void toggleSound();
    /// Enter or Space: the picker's selection (or yes to its question), or the main button of a game
    /// being played, where the game has one.
    void activate();
    /// Arrow keys on the picker.
    void moveSelection(int delta);

    /// The player confirmed quitting on the picker.
    bool isQuitRequested() const { return quitRequested; }
    /// The picker when it is the current scene, else null.
    GamePicker* getPicker() const { return picker; }
    /// The root layer of the current game's scene, else null.
    HelloWorld* getRoot() const { return root; }
    /// The main view of the current game, else null.
    BaseMainGame* getGameView() const;
    /// The game number of the current scene, 0 on the picker.
    int getGame() const { return game; }

private:
    void replaceWith(engine::Scene* next);

    std::string adServer;
    LayoutFitter fitLayout;
    engine::RefPtr<engine::Scene> scene; // the scene asked to run; replacing may wait for a frame
    GamePicker* picker = nullptr;        // a child of scene, when it is the picker's
    HelloWorld* root = nullptr;          // a child of scene, when it is a game's
    int game = 0;
    bool quitRequested = false;
};
