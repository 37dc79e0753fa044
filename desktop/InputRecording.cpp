/*
 * Writes a run's input to a text file as it happens, and reads such a text back for replay.
 * Recording goes through create, write for each event and finish, which share one open file;
 * reading goes through load or parse, and the result is drained with takeEventsFor and
 * takeNextScene. After the first line, parse sends a line that starts with a digit to parseEvent
 * and others to parseSetting. Scene events get a list and a cursor of their own, so the two take
 * methods don't affect each other.
 */
#include "desktop/InputRecording.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <sstream>
#include <utility>

#include "app/shell/GameCatalog.h"
#include "desktop/DesktopOptions.h"
#include "desktop/LineReader.h"

namespace {

using Phase = engine::EventDispatcher::Phase;

constexpr const char* kMagic = "minigames-recording 1";

const char* phaseName(Phase phase) {
    switch (phase) {
    case Phase::Began:
        return "began";
    case Phase::Moved:
        return "moved";
    case Phase::Ended:
        return "ended";
    case Phase::Cancelled:
        return "cancelled";
    }
    return "cancelled";
}

// Compares name with what phaseName gives, so reading accepts exactly the words that write puts
// out.
bool phaseFromName(const std::string& name, Phase& phase) {
    for (Phase candidate : {Phase::Began, Phase::Moved, Phase::Ended, Phase::Cancelled}) {
        if (name == phaseName(candidate)) {
            phase = candidate;
            return true;
        }
    }
    return false;
}

/// One event line into event; false with why.
bool parseEvent(std::istringstream& words, long long frame, InputRecording::Event& event, std::string& why) {
    std::string kind;
    if (!(words >> kind)) {
        why = "expected an event after the frame number";
        return false;
    }
    // parse has already checked that frame fits an int, so the cast keeps its value.
    event.frame = static_cast<int>(frame);
    if (kind == "key") {
        std::string name;
        event.kind = InputRecording::Kind::Key;
        if (!(words >> name) || !GameSession::keyFromName(name, event.key)) {
            why = "expected enter, space, up, down, left, right or m after \"key\"";
            return false;
        }
        return true;
    }
    if (kind == "scene") {
        char x = 0;
        event.kind = InputRecording::Kind::Scene;
        // In "scene 3 800x600" the int extraction stops at the x, which then lands in the char:
        // game 3, width 800, x, height 600. A game other than 0 must be in the catalogue, and both
        // sides must lie in 1 to kMaxScreenSide.
        if (!(words >> event.game >> event.width >> x >> event.height) || x != 'x' ||
            (event.game != 0 && !GameCatalog::find(event.game)) || event.width <= 0 || event.height <= 0 ||
            event.width > DesktopOptions::kMaxScreenSide || event.height > DesktopOptions::kMaxScreenSide) {
            why = "expected a scene number (0 for the picker, else a game) and WxH after \"scene\"";
            return false;
        }
        return true;
    }
    if (kind == "background" || kind == "foreground" || kind == "back") {
        event.kind = kind == "background"   ? InputRecording::Kind::Background
                     : kind == "foreground" ? InputRecording::Kind::Foreground
                                            : InputRecording::Kind::Back;
        return true;
    }
    if (kind != "touch") {
        why = "unknown event " + LineReader::quote(kind) +
              " (touch, background, foreground, back, key or scene)";
        return false;
    }
    event.kind = InputRecording::Kind::Touch;
    std::string phase;
    std::string when;
    float x = 0.0f;
    float y = 0.0f;
    if (!(words >> phase) || !phaseFromName(phase, event.phase)) {
        why = "expected began, moved, ended or cancelled after \"touch\"";
        return false;
    }
    if (!(words >> event.id >> x >> y) || !std::isfinite(x) || !std::isfinite(y)) {
        why = "expected a touch id and X Y in design points";
        return false;
    }
    event.point = engine::Vec2(x, y);
    if (!(words >> when) || (when != "before" && when != "queued")) {
        why = "expected before or queued at the end of a touch";
        return false;
    }
    // The check above lets just two words through, so anything but before is queued. The line "12
    // touch moved 1 320 240 queued" thus gives frame 12, phase Moved, id 1, point (320, 240) and
    // When::Queued.
    event.when = when == "before" ? InputRecording::When::BeforeFrame : InputRecording::When::Queued;
    return true;
}

/// A header line or the closing "frames" line; false with why.
bool parseSetting(const std::string& key, std::istringstream& words, InputRecording::Header& header,
                  int& frames, std::string& why) {
    bool ok = false;
    if (key == "game") {
        ok = static_cast<bool>(words >> header.game) && (header.game == 0 || GameCatalog::find(header.game));
    } else if (key == "seed") {
        ok = static_cast<bool>(words >> header.seed);
    } else if (key == "dt") {
        ok = static_cast<bool>(words >> header.dt) && std::isfinite(header.dt) && header.dt > 0.0f;
    } else if (key == "size") {
        char x = 0;
        ok = static_cast<bool>(words >> header.width >> x >> header.height) && x == 'x' && header.width > 0 &&
             header.height > 0 && header.width <= DesktopOptions::kMaxScreenSide &&
             header.height <= DesktopOptions::kMaxScreenSide;
    } else if (key == "frames") {
        ok = static_cast<bool>(words >> frames) && frames >= 0;
    } else {
        why = "unknown line " + LineReader::quote(key);
        return false;
    }
    if (!ok) {
        why = "bad value for \"" + key + "\"";
    }
    return ok;
}

} // namespace

InputRecording::~InputRecording() {
    if (file) {
        std::fclose(file);
    }
}

// Takes over the open file and leaves null in other, so that one destructor alone closes it. The
// cursors go along with their vectors, which keeps a half-taken replay at its place.
InputRecording::InputRecording(InputRecording&& other) noexcept
    : header(other.header), frames(other.frames), events(std::move(other.events)), next(other.next),
      scenes(std::move(other.scenes)), nextScene(other.nextScene), file(std::exchange(other.file, nullptr)) {}

InputRecording& InputRecording::operator=(InputRecording&& other) noexcept {
    if (this != &other) {
        // The file held so far must be closed before its pointer is overwritten, or it would stay
        // open.
        if (file) {
            std::fclose(file);
        }
        header = other.header;
        frames = other.frames;
        events = std::move(other.events);
        next = other.next;
        scenes = std::move(other.scenes);
        nextScene = other.nextScene;
        file = std::exchange(other.file, nullptr);
    }
    return *this;
}

bool InputRecording::create(const std::string& path, const Header& value) {
    header = value;
    file = std::fopen(path.c_str(), "w");
    if (!file) {
        return false;
    }
    // Nine significant digits are enough for a float to survive the trip through decimal text
    // unchanged.
    std::fprintf(file, "%s\ngame %d\nseed %ld\ndt %.9g\nsize %dx%d\n", kMagic, header.game, header.seed,
                 static_cast<double>(header.dt), header.width, header.height);
    // Flushing here brings out a write error, such as a full disk, before any event is written.
    return std::fflush(file) == 0;
}

// Does nothing without an open file. A failed write isn't reported here, but the stream's error
// flag stays set and finish reads it.
void InputRecording::write(const Event& event) {
    if (!file) {
        return;
    }
    switch (event.kind) {
    case Kind::Touch:
        std::fprintf(file, "%d touch %s %d %.9g %.9g %s\n", event.frame, phaseName(event.phase), event.id,
                     static_cast<double>(event.point.x), static_cast<double>(event.point.y),
                     event.when == When::BeforeFrame ? "before" : "queued");
        break;
    case Kind::Background:
        std::fprintf(file, "%d background\n", event.frame);
        break;
    case Kind::Foreground:
        std::fprintf(file, "%d foreground\n", event.frame);
        break;
    case Kind::Back:
        std::fprintf(file, "%d back\n", event.frame);
        break;
    case Kind::Key:
        std::fprintf(file, "%d key %s\n", event.frame, GameSession::keyName(event.key));
        break;
    case Kind::Scene:
        std::fprintf(file, "%d scene %d %dx%d\n", event.frame, event.game, event.width, event.height);
        break;
    }
    std::fflush(file);
}

// Writes the closing line that parse insists on, so a recording cut off before this call is
// rejected on loading. A second call returns false, because file is null by then.
bool InputRecording::finish(int frameCount) {
    if (!file) {
        return false;
    }
    frames = frameCount;
    std::fprintf(file, "frames %d\n", frames);
    // The flag must be read before fclose ends the stream. Below, fclose stands first in the
    // condition so that the file is closed even when an earlier write failed.
    const bool written = std::ferror(file) == 0;
    return std::fclose(std::exchange(file, nullptr)) == 0 && written;
}

std::optional<InputRecording> InputRecording::load(const std::string& path, std::string& error) {
    std::optional<LineReader> lines = LineReader::open(path, error);
    if (!lines) {
        error = "cannot read the recording \"" + path + "\": " + error;
        return std::nullopt;
    }
    return parse(*lines, error);
}

std::optional<InputRecording> InputRecording::parse(const std::string& text, const std::string& name,
                                                    std::string& error) {
    LineReader lines = LineReader::fromText(text, name);
    return parse(lines, error);
}

// Reads to the end or to the first bad line. Settings may come in any order, even between events,
// and a repeated one replaces the earlier value; only the first line and the frames line have
// fixed places. A blank line fails, since its empty first word is no known setting.
std::optional<InputRecording> InputRecording::parse(LineReader& lines, std::string& error) {
    InputRecording recording;
    std::string line;
    const std::string& name = lines.getName();
    int number = 0;
    int lastFrame = 0;
    bool ended = false;
    auto fail = [&](const std::string& why) {
        error = name + ":" + std::to_string(number) + ": " + why;
        return std::nullopt;
    };
    while (lines.next(line)) {
        number = lines.getLineNumber();
        if (number == 1) {
            if (line != kMagic) {
                return fail(std::string("not a recording (expected \"") + kMagic + "\")");
            }
            continue;
        }
        if (ended) {
            return fail("nothing may follow the \"frames\" line");
        }
        std::istringstream words(line);
        std::string first;
        words >> first;
        std::string why;
        long long frame = 0;
        std::istringstream frameWords(first);
        if (!first.empty() && (std::isdigit(static_cast<unsigned char>(first[0])) != 0)) {
            // Reading into a long long lets a value such as 2147483648 be compared with the limit
            // and refused before it is narrowed to int.
            if (!(frameWords >> frame) || frame < 0 || frame > std::numeric_limits<int>::max()) {
                return fail("bad frame number");
            }
            Event event;
            if (!parseEvent(words, frame, event, why)) {
                return fail(why);
            }
            // Equal frames pass; only a step back fails. takeEventsFor relies on this order, as
            // its cursor just moves forward. Scene lines count too, so frames 5, 7, 6 fail even if
            // 7 is a scene.
            if (event.frame < lastFrame) {
                return fail("events must come in frame order");
            }
            lastFrame = event.frame;
            (event.kind == Kind::Scene ? recording.scenes : recording.events).push_back(event);
        } else if (!parseSetting(first, words, recording.header, recording.frames, why)) {
            return fail(why);
        } else {
            ended = first == "frames";
        }
        // parseEvent and parseSetting stop after the words they need, so leftovers such as the 4
        // in "game 3 4" are caught here.
        std::string rest;
        if (words >> rest) {
            return fail("unexpected " + LineReader::quote(rest) + " at the end of the line");
        }
    }
    // next() returns false both at the end of the text and on an error; this tells them apart. The
    // message already carries the name.
    if (!lines.getError().empty()) {
        error = lines.getError();
        return std::nullopt;
    }
    if (number == 0) {
        error = name + ": empty recording";
        return std::nullopt;
    }
    const Header& h = recording.header;
    // parseSetting accepts no value equal to the defaults tested here, so game -1, dt 0 or width 0
    // means that the line never came.
    if (h.game < 0 || h.dt <= 0.0f || h.width == 0 || !ended) {
        error = name + ": incomplete recording (it needs game, seed, dt, size and frames lines)";
        return std::nullopt;
    }
    return recording;
}

std::optional<InputRecording::Event> InputRecording::takeNextScene() {
    if (nextScene == scenes.size()) {
        return std::nullopt;
    }
    return scenes[nextScene++];
}

// Events of frames that were passed over are dropped, not handed out late: with events at 3, 5 and
// 5, asking for 5 first skips the one at 3 and returns the other two. Asking for 5 again returns
// nothing.
std::vector<InputRecording::Event> InputRecording::takeEventsFor(int frame) {
    std::vector<Event> taken;
    while (next < events.size() && events[next].frame <= frame) {
        if (events[next].frame == frame) {
            taken.push_back(events[next]);
        }
        ++next;
    }
    return taken;
}
