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
    /// Sets the Director's frame size for the layout of the scene about to be made, of game (0: the
    /// picker): the window's current shape, or what a recording says.
    using LayoutFitter = std::function<void(int game)>;

    explicit GameSession(std::string adServerUrl) : adServer(std::move(adServerUrl)) {}

    void setLayoutFitter(LayoutFitter fitter) { fitLayout = std::move(fitter); }

    /// A new picker scene, made the current one; for the first scene of the run.
    engine::Scene* makePickerScene();
    /// A new root scene of game (a GameCatalog number), made the current one: its ad request, then its view;
    /// for the first scene of the run.
    engine::Scene* makeGameScene(int game);
    /// Replaces the running scene with a new picker (and stops the game's music).
    void openPicker();
    /// Replaces the running scene with the root layer of game (a GameCatalog number): its ad request, then
    /// its view.
    void launch(int game);

    /// The keys of the run besides back (Esc) and full screen (F11), as the session takes them.
    enum class Key { Enter, Space, Up, Down, Left, Right, M };
    /// The name of key in a recording ("enter", "space", "up", "down", "left", "right", "m").
    static const char* keyName(Key key);
    /// The key named name; false when none is.
    static bool keyFromName(const std::string& name, Key& key);

    /// Back that no dialog took: on the picker asks (or stops asking) before quitting; in a round
    /// being played, the game's own pause; on a continue screen, its close button (the end screen
    /// with the score); on any other screen of a game (start, pause, end), back to the picker.
    void back();
    /// The window lost the focus or was minimised: a game being played pauses.
    void pauseForBackground();
    /// M: both sound switches off (the music stopped), or both on again (the music the current game
    /// asked for starts again). Holds for the run, across games and the background; not stored.
    void toggleSound();
    /// A key: Enter launches the picker's selection or presses the highlighted button of its quit
    /// question, Space launches the selection but never answers the question; in a game being
    /// played both tap its main button, where it has one. The arrows move the picker's selection
    /// (or the question's highlight); M is toggleSound.
    void press(Key key);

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
