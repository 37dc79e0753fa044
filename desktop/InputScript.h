#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Vec2.h"

class LineReader;

/// Scripted events for a run: one a line, "FRAME tap|down|move|up X Y" in design points or
/// "FRAME background|foreground". Blank lines and lines starting with '#' are skipped.
class InputScript {
public:
    enum class Kind { Tap, Down, Move, Up, Background, Foreground };

    struct Event {
        int frame = 0;
        Kind kind = Kind::Tap;
        engine::Vec2 point;
    };

    /// Reads the regular file at path a line at a time (LineReader's caps); nothing, with
    /// "path:line: why" or why the file could not be read, on failure.
    static std::optional<InputScript> load(const std::string& path, std::string& error);
    /// Parses text; name prefixes the messages.
    static std::optional<InputScript> parse(const std::string& text, const std::string& name,
                                            std::string& error);
    static std::optional<InputScript> parse(LineReader& lines, std::string& error);

    /// The events of frame, in the order of the file. Frames are asked in increasing order.
    std::vector<Event> takeEventsFor(int frame);

    const std::vector<Event>& getEvents() const { return events; }

private:
    std::vector<Event> events; // stable-sorted by frame
    size_t next = 0;
};
