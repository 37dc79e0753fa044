#pragma once

#include <optional>
#include <string>
#include <vector>

/// What the command line of the desktop host asks for. Paths of "-" mean standard output.
struct DesktopOptions {
    int game = 8;
    bool headless = false;
    bool autoplay = false;
    bool help = false;
    std::optional<long> seed;
    float dt = 1.0f / 60.0f; // seconds per frame
    std::optional<int> frames;
    int screenWidth = 720;   // pixels
    int screenHeight = 1280; // pixels
    bool sizeGiven = false;  // --size was given; a window otherwise fits itself to the display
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

    static const char* usage();
};
