#pragma once

#include <array>
#include <string>

#include "app/shell/AppShell.h"
#include "engine/backend/web/WebCanvas.h"

/// Plays the part of the Android host in a browser page: reads the game from the page's address,
/// sets up the engine's web services (assets, localStorage settings, Web Audio, pointer input, page
/// visibility), routes the call-outs to the page's window.minigamesHost.callOut, launches the
/// application shell and runs its frames on requestAnimationFrame.
class WebHost {
public:
    /// Where the packed assets are mounted in the in-memory file system.
    static constexpr const char* kAssetRoot = "/assets";
    /// The folder the settings store works in, mirrored to localStorage.
    static constexpr const char* kSettingsFolder = "/settings";

    /// Sets everything up and starts the frame loop; returns at once. Call once.
    void start();

    /// The test hook's reads: the scene as the desktop's --dump-tree writes it.
    static std::string dumpTree();
    /// How long the last frames took to run and draw, oldest first, in milliseconds, comma-separated.
    std::string frameTimes() const;

private:
    static constexpr size_t kFrameSamples = 600;

    void frame(float dt);

    AppShell appShell;
    engine::WebCanvas canvas;
    std::array<float, kFrameSamples> frameMs{};
    size_t framesTimed = 0;
};
