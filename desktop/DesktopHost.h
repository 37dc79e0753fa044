#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/shell/AppShell.h"
#include "desktop/CalloutWriter.h"
#include "desktop/DesktopOptions.h"
#include "desktop/GameSession.h"
#include "desktop/InputRecording.h"
#include "desktop/InputScript.h"
#include "engine/director/HostLoop.h"

class GameBot;

/// Plays the part of the Android host on the desktop: sets up the engine's services from the
/// options, launches the application shell, drives frames with scripted input through its host loop
/// and calls the shell's background and foreground handlers as the phone's host would. A windowed
/// runner plugs in through WindowRunner and paces the same loop; without one, runs are headless.
class DesktopHost {
public:
    /// Drives the frames of a windowed run through getLoop() and returns the exit status.
    using WindowRunner = std::function<int(DesktopHost& host)>;
    /// Hears every host call-out, after --callouts has it.
    using CalloutListener = std::function<void(int id, const std::string& json)>;

    static constexpr int kExitOk = 0;
    static constexpr int kExitBadArgument = 2;

    explicit DesktopHost(DesktopOptions options);
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    /// The whole run: start(), the frames (windowed through runner when there is one and the options
    /// ask for a window, else headless), finish(). Messages go to standard error.
    int run(const WindowRunner& runner);

    /// Opens the files the options name, points the engine at the asset root and the settings file,
    /// routes call-outs, and launches the shell. False with a message when a file is unusable.
    [[nodiscard]] bool start(std::string& error);
    /// One turn of the loop of one step: the scripted events of this frame, the bot's taps, then the
    /// engine's frame with the options' dt.
    void stepFrame();
    /// The run's loop: each step takes the scripted events, the bot's taps and the options' dt.
    engine::HostLoop& getLoop() { return loop; }
    /// Runs the frames the options ask for, without a window, once the ad-configuration reply has
    /// been handled (or has not come within a few seconds).
    void runHeadless();
    /// Writes what the options ask for at exit: the bot's one-line summary, the recording's end, the
    /// tree dump. False with a message on failure.
    [[nodiscard]] bool finish(std::string& error);

    /// The app leaves the screen (the window's minimise or focus loss), recorded: a game being played
    /// pauses, then the shell goes to the background.
    void enterBackground();
    /// The app comes back to the screen; recorded.
    void enterForeground();
    /// The back key (the window's Esc), recorded: a dialog takes it first, then the session.
    void pressBack();
    /// A key of the session (the window's Enter, Space, arrows, M), recorded.
    void pressKey(GameSession::Key key);
    /// What lays out each new scene of a windowed run (the window's shape); a replay lays them out
    /// as the recording says instead. Set before start().
    void setWindowLayout(std::function<void()> fitter) { windowLayout = std::move(fitter); }
    /// The player confirmed quitting on the picker: the run ends after this frame.
    bool isQuitRequested() const { return session.isQuitRequested(); }
    GameSession& getSession() { return session; }

    /// Set before start().
    void setCalloutListener(CalloutListener listener) { calloutListener = std::move(listener); }

    int getFramesRun() const { return framesRun; }
    const DesktopOptions& getOptions() const { return options; }
    AppShell& getAppShell() { return appShell; }

private:
    /// What the shell launches with: the options' game, ad server and seed, and the session's first
    /// scene (the picker, or the game's root scene).
    AppShell::Options shellOptions();
    void waitForAdReply();
    void applyEvent(const InputScript::Event& event);
    /// The events of --input and of the replay for the coming frame.
    void takeScriptedInput();
    [[nodiscard]] bool startBot(std::string& error);
    /// --replay: takes the recorded game, seed, dt and screen size (and frame count, unless given).
    [[nodiscard]] bool loadReplay(std::string& error);
    /// --record: opens the recording and hears every touch the dispatcher is handed.
    [[nodiscard]] bool startRecording(std::string& error);
    void applyRecordedEvent(const InputRecording::Event& event);
    void recordHostEvent(InputRecording::Kind kind);
    /// The session's fitter: the recorded frame size in a replay, else the window's, recorded.
    void layOutScene(int game);
    /// A game being played pauses now; the shell goes to the background after this frame, so the
    /// frame shows the pause screen before the loop stops.
    void goToBackground();
    /// The background that goToBackground left for the end of the frame, if any.
    void finishGoingToBackground();
    void takeBackKey();

    DesktopOptions options;
    AppShell appShell;
    GameSession session;
    InputScript input;
    CalloutWriter callouts;
    std::unique_ptr<GameBot> bot;
    CalloutListener calloutListener;
    bool calloutsRouted = false;
    InputRecording recording;
    bool recordingStarted = false;
    std::optional<InputRecording> replay;
    bool replayLeftTheRecording = false; // said once
    std::function<void()> windowLayout;
    bool backgroundAfterFrame = false;
    int framesRun = 0;
    engine::HostLoop loop;
};
