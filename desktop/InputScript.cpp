/*
 * Turns a text of scripted input into events sorted by frame and hands them out frame by frame.
 * load and the text overload of parse wrap their source in a LineReader and pass it to the third
 * parse, which runs parseLine on each line with content and gives up at the first bad one. A run
 * then calls takeEventsFor with rising frame numbers, which moves a cursor through the sorted
 * list.
 */
#include "desktop/InputScript.h"

#include "desktop/LineReader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <sstream>

namespace {

// A word added here also needs a look at needsPoint, which expects X Y after every kind except
// background and foreground.
const std::map<std::string, InputScript::Kind> kKinds = {
    {"tap", InputScript::Kind::Tap},
    {"down", InputScript::Kind::Down},
    {"move", InputScript::Kind::Move},
    {"up", InputScript::Kind::Up},
    {"background", InputScript::Kind::Background},
    {"foreground", InputScript::Kind::Foreground},
};

bool needsPoint(InputScript::Kind kind) {
    return kind != InputScript::Kind::Background && kind != InputScript::Kind::Foreground;
}

/// One line into event; false with why on a malformed line.
bool parseLine(const std::string& line, InputScript::Event& event, std::string& why) {
    std::istringstream words(line);
    long long frame = -1;
    std::string kindWord;
    // The wider type lets a number like 2147483648 be refused before the cast below could change
    // it.
    if (!(words >> frame) || frame < 0 || frame > std::numeric_limits<int>::max()) {
        why = "expected a frame number of 0 or more first";
        return false;
    }
    if (!(words >> kindWord)) {
        why = "expected an event after the frame number";
        return false;
    }
    auto kind = kKinds.find(kindWord);
    if (kind == kKinds.end()) {
        why = "unknown event " + LineReader::quote(kindWord) +
              " (tap, down, move, up, background or foreground)";
        return false;
    }
    event.frame = static_cast<int>(frame);
    event.kind = kind->second;
    if (needsPoint(event.kind)) {
        float x = 0.0f;
        float y = 0.0f;
        if (!(words >> x >> y) || !std::isfinite(x) || !std::isfinite(y)) {
            why = "expected X Y in design points after " + LineReader::quote(kindWord);
            return false;
        }
        event.point = engine::Vec2(x, y);
    }
    std::string rest;
    // A trailing comment counts as leftover too: "10 background # x" fails, because # is skipped
    // only at the start of a line.
    if (words >> rest) {
        why = "unexpected " + LineReader::quote(rest) + " at the end of the line";
        return false;
    }
    return true;
}

} // namespace

std::optional<InputScript> InputScript::load(const std::string& path, std::string& error) {
    std::optional<LineReader> lines = LineReader::open(path, error);
    if (!lines) {
        error = "cannot read input file \"" + path + "\": " + error;
        return std::nullopt;
    }
    return parse(*lines, error);
}

std::optional<InputScript> InputScript::parse(const std::string& text, const std::string& name,
                                              std::string& error) {
    LineReader lines = LineReader::fromText(text, name);
    return parse(lines, error);
}

std::optional<InputScript> InputScript::parse(LineReader& lines, std::string& error) {
    InputScript script;
    std::string line;
    while (lines.next(line)) {
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') {
            continue;
        }
        Event event;
        std::string why;
        if (!parseLine(line, event, why)) {
            error = lines.getName() + ":" + std::to_string(lines.getLineNumber()) + ": " + why;
            return std::nullopt;
        }
        script.events.push_back(event);
    }
    if (!lines.getError().empty()) {
        error = lines.getError();
        return std::nullopt;
    }
    // The file may list frames in any order, but takeEventsFor needs them sorted. A stable sort
    // keeps a down before its move when both share a frame and were written in that order.
    std::stable_sort(script.events.begin(), script.events.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    return script;
}

// Events of frames jumped over are dropped: with events at 10 and 20, asking for 20 first returns
// just the second and leaves the cursor at the end.
std::vector<InputScript::Event> InputScript::takeEventsFor(int frame) {
    std::vector<Event> due;
    while (next < events.size() && events[next].frame <= frame) {
        if (events[next].frame == frame) {
            due.push_back(events[next]);
        }
        ++next;
    }
    return due;
}
