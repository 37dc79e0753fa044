/*
 * Turns the command-line arguments into a DesktopOptions value, or into one message about the
 * first problem met. The helpers at the top each check one kind of text and report failure by
 * returning false. The parse loop looks an argument up in a table of value parsers, which write
 * straight into the options being built, and a second table supplies the wording for bad values.
 * Combinations that exclude each other are checked once the loop is done, so the order of
 * arguments does not matter there. Nothing is opened or started here.
 */
#include "desktop/DesktopOptions.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>

#include "app/shell/GameCatalog.h"

namespace {

// Accepts the text only when the number uses all of it: from_chars stops at the first character
// that does not fit, so "12x" leaves next short of end and fails. Leading spaces and a plus sign
// fail too, and so does a number too large for Integer. In the "12x" case value already holds 12,
// so callers must not use it after a false.
template <typename Integer> bool parseInteger(const std::string& text, Integer& value) {
    const char* end = text.data() + text.size();
    auto [next, status] = std::from_chars(text.data(), end, value);
    return status == std::errc() && next == end && !text.empty();
}

// Unlike parseInteger, this goes through strtof, so exponents such as "1e-2" are accepted. Value
// is written only on success.
bool parsePositiveSeconds(const std::string& text, float& value) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    const float parsed = std::strtof(text.c_str(), &end);
    // The end check refuses trailing text such as "0.5s". The isfinite check refuses "inf", "nan"
    // and numbers too big for a float, which strtof returns as infinity.
    if (end != text.c_str() + text.size() || !std::isfinite(parsed) || parsed <= 0.0f) {
        return false;
    }
    value = parsed;
    return true;
}

// Splits at the first lower-case x: "720x1280" gives 720 and 1280, while "1x2x3" fails because
// "2x3" is not an integer, and "x720" because its width is empty.
bool parseSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    // Parsed into locals so that width and height change together or not at all.
    int w = 0;
    int h = 0;
    if (!parseInteger(text.substr(0, x), w) || !parseInteger(text.substr(x + 1), h) || w <= 0 || h <= 0 ||
        w > DesktopOptions::kMaxScreenSide || h > DesktopOptions::kMaxScreenSide) {
        return false;
    }
    width = w;
    height = h;
    return true;
}

bool parseServer(const std::string& text, std::string& server) {
    const size_t scheme = text.find("://");
    if (scheme == std::string::npos ||
        (text.compare(0, scheme, "http") != 0 && text.compare(0, scheme, "https") != 0)) {
        return false;
    }
    const size_t hostStart = scheme + 3;
    std::string trimmed = text;
    // The request path brings its own slash.
    while (trimmed.size() > hostStart && trimmed.back() == '/') {
        trimmed.pop_back();
    }
    if (trimmed.size() == hostStart || trimmed[hostStart] == '/') {
        return false;
    }
    server = trimmed;
    return true;
}

} // namespace

std::optional<DesktopOptions> DesktopOptions::parse(const std::vector<std::string>& args,
                                                    std::string& error) {
    DesktopOptions options;
    using ValueParser = std::function<bool(const std::string&)>;
    // The parsers hold references to the local options, so they must not outlive this call. One
    // that fails may leave its field half set, which does no harm because the whole options value
    // is then dropped. A repeated argument overwrites the earlier value, so the last one wins.
    const std::map<std::string, ValueParser> withValue = {
        {"--game",
         [&](const std::string& v) {
             options.gameGiven = true;
             // The catalogue is asked only once the text has parsed as a number.
             return parseInteger(v, options.game) && GameCatalog::find(options.game);
         }},
        {"--seed",
         [&](const std::string& v) {
             long parsed = 0;
             if (!parseInteger(v, parsed)) {
                 return false;
             }
             options.seed = parsed;
             return true;
         }},
        {"--dt",
         [&](const std::string& v) {
             return parsePositiveSeconds(v, options.dt);
         }},
        {"--frames",
         [&](const std::string& v) {
             // Zero is a valid count and differs from leaving the optional empty, which means
             // --frames was not given.
             int count = 0;
             if (!parseInteger(v, count) || count < 0) {
                 return false;
             }
             options.frames = count;
             return true;
         }},
        {"--size",
         [&](const std::string& v) {
             return options.sizeGiven = parseSize(v, options.screenWidth, options.screenHeight);
         }},
        {"--ad-server",
         [&](const std::string& v) {
             return parseServer(v, options.adServer);
         }},
        {"--input",
         [&](const std::string& v) {
             // Stores the path first and then tests it, so an empty value is refused; the other
             // path options work the same way.
             return !(options.inputPath = v).empty();
         }},
        {"--dump-tree",
         [&](const std::string& v) {
             return !(options.dumpTreePath = v).empty();
         }},
        {"--screenshot",
         [&](const std::string& v) {
             return !(options.screenshotPath = v).empty();
         }},
        {"--callouts",
         [&](const std::string& v) {
             return !(options.calloutsPath = v).empty();
         }},
        {"--settings",
         [&](const std::string& v) {
             return !(options.settingsPath = v).empty();
         }},
        {"--assets",
         [&](const std::string& v) {
             return !(options.assetsDir = v).empty();
         }},
        {"--record",
         [&](const std::string& v) {
             return !(options.recordPath = v).empty();
         }},
        {"--replay",
         [&](const std::string& v) {
             return !(options.replayPath = v).empty();
         }},
        {"--renderer",
         [&](const std::string& v) {
             if (v == "gl" || v == "software") {
                 options.renderer = v == "gl" ? RendererChoice::Gl : RendererChoice::Software;
                 return true;
             }
             return false;
         }},
    };
    // Arguments without an entry here, such as the file paths, fail with no "expected" part. A new
    // option whose values have a form to explain needs an entry in both tables.
    const std::map<std::string, std::string> hints = {
        {"--game", "a game number from 1 to " + std::to_string(GameCatalog::count())},
        {"--seed", "an integer"},
        {"--dt", "a positive number of seconds"},
        {"--frames", "a frame count of 0 or more"},
        {"--size",
         "WIDTHxHEIGHT in pixels, each from 1 to " + std::to_string(DesktopOptions::kMaxScreenSide)},
        {"--ad-server", "an http:// or https:// URL with a host"},
        {"--renderer", "gl or software"},
    };

    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--picker") {
            options.picker = true;
        } else if (arg == "--autoplay") {
            options.autoplay = true;
        } else if (arg == "--list-games") {
            options.listGames = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (auto parser = withValue.find(arg); parser != withValue.end()) {
            if (i + 1 == args.size()) {
                error = arg + " needs a value";
                return std::nullopt;
            }
            // Steps past the value so the loop does not read it as an argument. It is taken
            // whatever it starts with, which lets "--seed -5" work.
            const std::string& value = args[++i];
            if (!parser->second(value)) {
                auto hint = hints.find(arg);
                // NOLINTNEXTLINE(performance-inefficient-string-concatenation): once, as the parse fails
                error = arg + ": bad value \"" + value + "\"" +
                        (hint != hints.end() ? " (expected " + hint->second + ")" : std::string());
                return std::nullopt;
            }
        } else {
            error = "unknown argument \"" + arg + "\"";
            return std::nullopt;
        }
    }
    // A recording brings its own input, so other sources of input and a second recording are
    // refused.
    if (!options.replayPath.empty() &&
        (options.autoplay || !options.inputPath.empty() || !options.recordPath.empty())) {
        error = "--replay plays a recorded run: it cannot be combined with --autoplay, --input or --record";
        return std::nullopt;
    }
    if (options.picker && (options.gameGiven || options.autoplay || !options.replayPath.empty())) {
        error = "--picker opens the game picker: it cannot be combined with --game, --autoplay or --replay";
        return std::nullopt;
    }
    return options;
}

// With no arguments this is true; with --headless alone it is false, and the default game number
// applies.
bool DesktopOptions::opensPicker() const {
    return picker || (!headless && !gameGiven && !autoplay && replayPath.empty());
}

// The game count comes from the catalogue, but the defaults in the text (game 8, 1/60, 720x1280)
// are typed in and must be kept in step with the field initialisers of DesktopOptions.
std::string DesktopOptions::usage() {
    return "usage: minigames [--game N | --picker] [--headless] [--seed S] [--dt SECONDS] [--frames N]\n"
           "                 [--input FILE] [--dump-tree FILE] [--screenshot FILE] [--callouts FILE]\n"
           "                 [--settings FILE] [--assets DIR] [--ad-server URL] [--size WxH] [--autoplay]\n"
           "                 [--record FILE] [--replay FILE] [--renderer gl|software] [--list-games]\n"
           "  --game N          the game to start, 1 to " +
           std::to_string(GameCatalog::count()) +
           " (default: the game picker in a window, game 8\n"
           "                    headless)\n"
           "  --picker          open on the game picker, headless too\n"
           "  --headless        no window: run --frames frames as fast as possible\n"
           "  --seed S          seed of the random numbers (default: the clock)\n"
           "  --dt SECONDS      time of every frame (default 1/60)\n"
           "  --frames N        run frames 0 to N-1, then exit\n"
           "  --input FILE      events, one a line: FRAME tap|down|move|up X Y, or FRAME "
           "background|foreground\n"
           "  --dump-tree FILE  at exit, the scene tree as JSON (- for standard output)\n"
           "  --screenshot FILE at exit, the last frame as PNG\n"
           "  --callouts FILE   every host call-out as a JSON line (- for standard output)\n"
           "  --settings FILE   the settings file (default: the XDG data folder)\n"
           "  --assets DIR      the asset root (default: the installed assets beside the binary, else the\n"
           "                    build's generated assets)\n"
           "  --ad-server URL   the ad-configuration server (default: the build setting)\n"
           "  --size WxH        the screen in pixels (default 720x1280)\n"
           "  --autoplay        the game's bot plays; prints its result at the end (score and games;\n"
           "                    for game 8 score, coins and deaths)\n"
           "  --record FILE     write the game (or the picker), seed, dt, screen size, every input event\n"
           "                    and key of the run, and the size each scene was laid out for\n"
           "  --replay FILE     play a recording back (its game, seed, dt and size; its frame count\n"
           "                    unless --frames is given); start from the same settings file contents\n"
           "  --renderer R      gl (OpenGL ES 2.0; the default in a window, EGL headless) or software\n"
           "                    (the default headless); a window without a GL context draws in software\n"
           "  --list-games      print every game, one a line: number, code, name, goal and controls\n"
           "                    separated by tabs\n";
}
