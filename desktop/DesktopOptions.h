#pragma once

#include <optional>
#include <string>
#include <vector>

/// Who draws the frames: OpenGL ES 2.0 (a window's context, or EGL when headless) or SDL's software
/// renderer.
enum class RendererChoice { Gl, Software };

/// What the command line of the desktop host asks for. Paths of "-" mean standard output.
struct DesktopOptions {
    // No screen is larger; beyond it the off-screen surface of a screenshot cannot be made (or takes
    // gigabytes), so such a size is refused as a bad argument, on the command line and in a
    // recording alike.
    static constexpr int kMaxScreenSide = 8192; // pixels

    int game = 8;
    bool gameGiven = false; // --game was given
    bool picker = false;    // --picker: the game picker, headless too
    bool headless = false;
    bool autoplay = false;
    bool help = false;
    bool listGames = false; // --list-games: the catalogue, one game a line, then exit
    std::optional<long> seed;
    float dt = 1.0f / 60.0f; // seconds per frame
    std::optional<int> frames;
    int screenWidth = 720;   // pixels
    int screenHeight = 1280; // pixels
    bool sizeGiven = false;  // --size was given; a window otherwise fits itself to the display
    // --renderer; without it a window draws with gl and a headless run in software.
    std::optional<RendererChoice> renderer;
    std::string inputPath;
    std::string dumpTreePath;
    std::string screenshotPath;
    std::string calloutsPath;
    std::string settingsPath;
    std::string assetsDir;
    std::string adServer;
    std::string recordPath; // --record: the run's seed, dt and input go there
    std::string replayPath; // --replay: a recording to play instead of any other input

    /// The options from the arguments after the program name, or nothing with a message in error.
    static std::optional<DesktopOptions> parse(const std::vector<std::string>& args, std::string& error);

    /// The renderer asked for, or the default of the run (gl in a window, software headless).
    RendererChoice rendererOrDefault() const {
        return renderer.value_or(headless ? RendererChoice::Software : RendererChoice::Gl);
    }

    static std::string usage();

    /// Whether the run opens on the game picker: --picker (a replay's recording may say so too), or
    /// a window that was given no game to start (neither --game, --autoplay nor --replay).
    bool opensPicker() const;
};
