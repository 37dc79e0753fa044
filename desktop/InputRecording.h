#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "desktop/GameSession.h"
#include "engine/base/Vec2.h"
#include "engine/runtime/EventDispatcher.h"

class LineReader;

/// What a run needs to be played again exactly: its game (0: it opened on the picker), seed, frame
/// time and screen, every input event with the frame it came in, and the frame size each scene was
/// laid out for. One item a line:
///     minigames-recording 1
///     game N / seed S / dt SECONDS / size WxH
///     FRAME touch began|moved|ended|cancelled ID X Y before|queued
///     FRAME background|foreground|back
///     FRAME key enter|space|up|down|left|right|m
///     FRAME scene N WxH
///     frames N
/// "before" touches were dispatched before the frame's update (the bot's), "queued" ones during its
/// input step (scripted or from the window); keys came before the frame's update. A scene line
/// tells which scene (0: the picker, else the game) was made then and the frame size in pixels it
/// was laid out for, which a window's resizes and full screen change. Numbers are written so that
/// they read back exactly.
class InputRecording {
public:
    enum class Kind { Touch, Background, Foreground, Back, Key, Scene };
    enum class When { BeforeFrame, Queued };

    struct Header {
        int game = -1; // 0: the run opened on the picker
        long seed = 0;
        float dt = 0.0f; // seconds
        int width = 0;   // pixels
        int height = 0;  // pixels
    };

    struct Event {
        int frame = 0;
        Kind kind = Kind::Touch;
        engine::EventDispatcher::Phase phase = engine::EventDispatcher::Phase::Began;
        int id = 0;
        engine::Vec2 point;
        When when = When::BeforeFrame;
        GameSession::Key key = GameSession::Key::Enter; // Key
        int game = 0;                                   // Scene: 0 the picker, else the game
        int width = 0;                                  // Scene: the frame size in pixels
        int height = 0;
    };

    InputRecording() = default;
    ~InputRecording();
    InputRecording(InputRecording&& other) noexcept;
    InputRecording& operator=(InputRecording&& other) noexcept;
    InputRecording(const InputRecording&) = delete;
    InputRecording& operator=(const InputRecording&) = delete;

    /// Starts writing a recording with header to path; false when it cannot be opened.
    [[nodiscard]] bool create(const std::string& path, const Header& header);
    /// Appends one event (written at once, so a run that dies keeps what came before).
    void write(const Event& event);
    /// Ends the recording with the number of frames run; false when the file could not be written.
    [[nodiscard]] bool finish(int frames);

    /// Reads a recording from the regular file at path a line at a time (LineReader's caps); nothing,
    /// with "path:line: why" or why it could not be read, on failure.
    static std::optional<InputRecording> load(const std::string& path, std::string& error);
    /// Parses the text of a recording; name prefixes the messages.
    static std::optional<InputRecording> parse(const std::string& text, const std::string& name,
                                               std::string& error);
    static std::optional<InputRecording> parse(LineReader& lines, std::string& error);

    const Header& getHeader() const { return header; }
    /// The frames the recorded run ran.
    int getFrames() const { return frames; }
    const std::vector<Event>& getEvents() const { return events; }
    /// The events of frame but the scene lines, in recorded order. Frames are asked in increasing
    /// order.
    std::vector<Event> takeEventsFor(int frame);
    /// The scene lines in recorded order, each taken once: what the replay lays its scenes out for.
    std::optional<Event> takeNextScene();

private:
    Header header;
    int frames = 0;
    std::vector<Event> events;
    size_t next = 0;
    std::vector<Event> scenes;
    size_t nextScene = 0;
    std::FILE* file = nullptr;
};
