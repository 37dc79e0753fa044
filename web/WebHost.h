#pragma once

#include <array>
#include <string>

#include "app/shell/AppShell.h"
#include "engine/backend/web/WebCanvas.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/director/HostLoop.h"
#include "engine/scene/Scene.h"

class BaseMainGame;
class HelloWorld;

/// Plays the part of the Android host in a browser page: sets up the engine's web services (assets,
/// localStorage settings, Web Audio, pointer input, page visibility), routes the call-outs to the
/// page's window.minigamesHost.callOut, launches the application shell on an empty scene and runs
/// its host loop on requestAnimationFrame, a measured step a display frame, drawn on the canvas while
/// a game runs. The page shows its own picker; it launches a game here once
/// the game's assets are in, and leaves it again for the picker.
class WebHost {
public:
    /// Where the page writes the asset packs in the in-memory file system.
    static constexpr const char* kAssetRoot = "/assets";
    /// The folder the settings store works in, mirrored to localStorage.
    static constexpr const char* kSettingsFolder = "/settings";

    /// Sets everything up and starts the frame loop; returns at once. Call once.
    void start();

    /// Replaces what runs with the root scene of game (a GameCatalog number), laid out for the stage's shape
    /// within the portrait range: its ad request, then its view. False for a number with no game.
    bool launchGame(int game);
    /// Back to the page's picker: the game's scene goes, and its music stops.
    void leaveGame();
    /// The back key (Esc, the browser's back): a dialog takes it first, then a continue screen is
    /// declined (the end screen with the score), then a round being played pauses. False when none
    /// did: the page goes back to its picker.
    bool back();
    /// The page is about to cover the game (the rotate notice): a round being played pauses.
    void pauseGame();
    /// M: both sound switches off, or on again, for the visit. Whether the sound is on now.
    bool toggleSound();
    bool isSoundOn() const;
    /// Enter or Space: the main action of the game being played, where it has one.
    void activate();
    /// The stored coin balance ("gold", default 50), as the picker shows it.
    static int gold();

    /// The test hook's reads: the scene as the desktop's --dump-tree writes it.
    static std::string dumpTree();
    /// How long the last frames took to run and draw, oldest first, in milliseconds, comma-separated.
    std::string frameTimes() const;

private:
    static constexpr size_t kFrameSamples = 600;

    void frame(float dt);
    BaseMainGame* gameView() const;

    AppShell appShell;
    engine::WebCanvas canvas;
    engine::HostLoop loop{*engine::Director::getInstance()};
    std::string adServer;
    engine::RefPtr<engine::Scene> scene; // the scene asked to run
    HelloWorld* root = nullptr;          // a child of scene while a game runs
    int game = 0;                        // the game running, 0 on the picker
    std::array<float, kFrameSamples> frameMs{};
    size_t framesTimed = 0;
};
