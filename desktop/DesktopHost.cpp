/*
 * Runs one game, or the game picker, on the desktop, in a window or headless. run() calls start(),
 * which turns the options into a launched shell, then has frames stepped through the loop, then
 * calls finish(), which writes out what the run leaves behind. framesRun is the clock that
 * scripted events, replayed events and recorded lines share. Host events and keys are written to
 * the recording before they take effect, and a replay feeds the same actions back at the same
 * frame numbers.
 */
#include "desktop/DesktopHost.h"

#include "app/shell/GameControls.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/InterfaceJNI.h"
#include "app/UserVO.h"
#include "app/shell/GameBots.h"
#include "app/shell/HelloWorld.h"
#include "app/shell/SceneTreeDump.h"
#include "desktop/DesktopTargets.h"
#include "desktop/FileArguments.h"
#include "engine/director/Director.h"
#include "engine/host/HostBridge.h"
#include "engine/runtime/EventDispatcher.h"
#include "engine/runtime/FileUtils.h"
#include "engine/runtime/MainThreadQueue.h"
#include "engine/runtime/Settings.h"
#include "engine/scene/Scene.h"
#include "gui/base/BaseMainGame.h"

namespace {

// Headless frames run far faster than real time, so the reply of the ad-configuration request would
// land on a frame that depends on the machine. Waiting for it before the first frame makes runs repeat.
constexpr std::chrono::seconds kAdReplyWait{5};
constexpr std::chrono::milliseconds kAdReplyPoll{1};

std::string adServerOf(const DesktopOptions& options) {
    return options.adServer.empty() ? AppShell::Options().adServer : options.adServer;
}

/// The installed asset tree beside the running binary when there is one, else the build's.
std::string defaultAssetDir() {
    std::error_code code;
    // Read through an error code, so that where the link cannot be read nothing is thrown and the
    // build's folder is used.
    const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", code);
    if (!code) {
        const std::filesystem::path installed = binary.parent_path() / MINIGAMES_ASSETS_FROM_BINARY;
        if (std::filesystem::is_directory(installed, code)) {
            return installed.lexically_normal().string();
        }
    }
    return MINIGAMES_DEFAULT_ASSET_DIR;
}

} // namespace

// The session's address is taken from the member, as startOptions has been moved from by then;
// options must therefore be initialised before session. The hooks set here capture this, so the
// host must stay at one address while they are in use.
DesktopHost::DesktopHost(DesktopOptions startOptions)
    : options(std::move(startOptions)), session(adServerOf(this->options)),
      loop(*engine::Director::getInstance()) {
    appShell.setOptions(shellOptions());
    session.setLayoutFitter([this](int game) { layOutScene(game); });
    loop.setStepInput([this] { takeScriptedInput(); });
    loop.setAfterStep([this] {
        // Runs while framesRun still numbers the frame just stepped; after the increment, events
        // belong to the next frame.
        finishGoingToBackground();
        ++framesRun;
    });
}

void DesktopHost::layOutScene(int game) {
    engine::Director* director = engine::Director::getInstance();
    if (replay) {
        // Each scene made takes the next recorded size, so it is laid out for the recorded window
        // and not for the present one. When the recording has no scene left, the current size
        // stays.
        if (std::optional<InputRecording::Event> recorded = replay->takeNextScene()) {
            director->setFrameSize(static_cast<float>(recorded->width), static_cast<float>(recorded->height));
            // Reported once a run, as a replay that has gone astray may well differ at the later
            // scenes too.
            if (recorded->game != game && !replayLeftTheRecording) {
                replayLeftTheRecording = true;
                std::fprintf(stderr,
                             "minigames: the replay left the recorded run at frame %d: scene %d where the "
                             "recording made scene %d\n",
                             framesRun, game, recorded->game);
            }
        }
    } else if (windowLayout) {
        windowLayout();
    }
    // Written after the size is settled, so that the line holds the size this scene is laid out
    // with.
    if (recordingStarted) {
        const engine::Size frame = director->getFrameSize();
        InputRecording::Event event;
        event.frame = framesRun;
        event.kind = InputRecording::Kind::Scene;
        event.game = game;
        event.width = static_cast<int>(frame.width);
        event.height = static_cast<int>(frame.height);
        recording.write(event);
    }
}

// game and seed are copied at the time of the call, while firstScene reads the options when it is
// run. A change to game or seed therefore needs setOptions() again, as in loadReplay() and
// startRecording().
AppShell::Options DesktopHost::shellOptions() {
    AppShell::Options shell;
    shell.game = options.game;
    shell.adServer = adServerOf(options);
    shell.seed = options.seed;
    // The session makes every scene of the run, the first one too, so it holds the picker or the
    // game's root layer it made.
    shell.firstScene = [this] {
        return options.opensPicker() ? session.makePickerScene() : session.makeGameScene(options.game);
    };
    return shell;
}

DesktopHost::~DesktopHost() {
    // The bot goes first, as it holds a pointer to a view that must outlive it. The touch observer
    // and the call-out handler capture this and sit in objects that outlast the host, so they are
    // taken back too.
    bot.reset();
    if (recordingStarted) {
        engine::Director::getInstance()->getEventDispatcher()->setTouchObserver({});
    }
    if (calloutsRouted) {
        engine::HostBridge::setDesktopHandler(InterfaceJNI::kHostClass, InterfaceJNI::kCallOutMethod, {});
    }
}

int DesktopHost::run(const WindowRunner& runner) {
    const bool windowed = !options.headless && runner;
    if (!options.headless && !runner) {
        std::fprintf(stderr, "minigames: no window; running headless\n");
    }
    // A replay brings its own frame count.
    if (!windowed && !options.frames && options.replayPath.empty()) {
        std::fprintf(stderr, "minigames: a run without a window needs --frames N\n");
        return kExitBadArgument;
    }
    std::string error;
    if (!start(error)) {
        std::fprintf(stderr, "minigames: %s\n", error.c_str());
        return kExitBadArgument;
    }
    int status = kExitOk;
    if (windowed) {
        status = runner(*this);
    } else {
        runHeadless();
        const engine::Director* director = engine::Director::getInstance();
        if (!options.screenshotPath.empty() &&
            !DesktopTargets::saveOffscreenFrame(options, director->getDrawList(),
                                                director->getFrameViewport(), options.screenshotPath)) {
            std::fprintf(stderr, "minigames: cannot write the screenshot to \"%s\"\n",
                         options.screenshotPath.c_str());
            // A failed screenshot sets the status but does not return, so finish() still saves the
            // settings and the recording.
            status = kExitBadArgument;
        }
    }
    if (!finish(error)) {
        std::fprintf(stderr, "minigames: %s\n", error.c_str());
        return kExitBadArgument;
    }
    return status;
}

// The order matters. The replay is loaded early because it replaces the seed, time step and screen
// size that the recording's header and the frame size below use. Asset root, settings and
// recording are in place before launch(), so the first scene already finds them, and the bot comes
// last because it needs the session's game view. On false, error says why and run() stops before
// any frame.
bool DesktopHost::start(std::string& error) {
    if (!checkFileArguments(options, error)) {
        return false;
    }
    if (!options.replayPath.empty() && !loadReplay(error)) {
        error = "--replay: " + error;
        return false;
    }
    if (!options.inputPath.empty()) {
        std::optional<InputScript> script = InputScript::load(options.inputPath, error);
        if (!script) {
            error = "--input: " + error;
            return false;
        }
        input = std::move(*script);
    }
    if (!options.calloutsPath.empty() && !callouts.open(options.calloutsPath)) {
        error = "--callouts: cannot write \"" + options.calloutsPath + "\"";
        return false;
    }
    // One handler serves both the file and the listener, since either may be wanted without the
    // other.
    if (!options.calloutsPath.empty() || calloutListener) {
        engine::HostBridge::setDesktopHandler(InterfaceJNI::kHostClass, InterfaceJNI::kCallOutMethod,
                                              [this](int id, const std::string& json) {
                                                  if (!options.calloutsPath.empty()) {
                                                      callouts.write(id, json);
                                                  }
                                                  if (calloutListener) {
                                                      calloutListener(id, json);
                                                  }
                                              });
        calloutsRouted = true;
    }
    const std::string assets = options.assetsDir.empty() ? defaultAssetDir() : options.assetsDir;
    std::error_code code;
    // Only a folder named in the options is checked here; the default one is taken as it is.
    if (!options.assetsDir.empty() && !std::filesystem::is_directory(assets, code)) {
        error = "the asset folder \"" + assets + "\" does not exist";
        return false;
    }
    engine::FileUtils::getInstance()->setAssetRoot(assets);

    const std::string settings =
        options.settingsPath.empty() ? engine::Settings::defaultDesktopFilePath() : options.settingsPath;
    if (settings.empty()) {
        std::fprintf(stderr,
                     "minigames: neither XDG_DATA_HOME nor HOME is set: coins are kept for this run only\n");
    } else {
        engine::Settings::getInstance().setFilePath(settings);
    }

    if (!options.recordPath.empty() && !startRecording(error)) {
        return false;
    }
    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize(static_cast<float>(options.screenWidth), static_cast<float>(options.screenHeight));
    appShell.launch();
    return !options.autoplay || startBot(error);
}

bool DesktopHost::startBot(std::string& error) {
    BaseMainGame* view = session.getGameView();
    const std::string game = std::to_string(options.game);
    if (!view) {
        error = "--autoplay: game " + game + " has no view in this build";
        return false;
    }
    // With a seed given, or brought by a replay, the bot is seeded alike on each run; otherwise
    // the clock varies it.
    const long seed = options.seed.value_or(static_cast<long>(std::time(nullptr)));
    bot = GameBots::make(options.game, view, static_cast<unsigned>(seed));
    if (!bot) {
        error = "--autoplay: game " + game + " has no bot in this build";
        return false;
    }
    loop.setBot([this](float dt) { bot->beforeFrame(dt); });
    return true;
}

bool DesktopHost::loadReplay(std::string& error) {
    replay = InputRecording::load(options.replayPath, error);
    if (!replay) {
        return false;
    }
    // The recorded values win over the command line, except for the frame count: with 600 recorded
    // frames, --frames 100 stops after 100. Game 0 in the header stands for the picker, as
    // startRecording() writes it.
    const InputRecording::Header& header = replay->getHeader();
    options.picker = header.game == 0;
    if (!options.picker) {
        options.game = header.game;
    }
    options.seed = header.seed;
    options.dt = header.dt;
    options.screenWidth = header.width;
    options.screenHeight = header.height;
    if (!options.frames) {
        options.frames = replay->getFrames();
    }
    // The constructor gave the shell copies of the old game and seed, so it has to be handed the
    // new ones.
    appShell.setOptions(shellOptions());
    return true;
}

bool DesktopHost::startRecording(std::string& error) {
    // A replay needs the seed, so a run without one gets the clock's now rather than at launch.
    if (!options.seed) {
        options.seed = static_cast<long>(std::time(nullptr));
        appShell.setOptions(shellOptions());
    }
    const InputRecording::Header header{options.opensPicker() ? 0 : options.game, *options.seed, options.dt,
                                        options.screenWidth, options.screenHeight};
    if (!recording.create(options.recordPath, header)) {
        error = "--record: cannot write \"" + options.recordPath + "\"";
        return false;
    }
    recordingStarted = true;
    engine::Director::getInstance()->getEventDispatcher()->setTouchObserver(
        [this](engine::EventDispatcher::Phase phase, int id, const engine::Vec2& point) {
            if (id == GameControls::kKeyTouchId) {
                return; // a key's tap: the key's own line makes it again
            }
            InputRecording::Event event;
            event.frame = framesRun;
            event.phase = phase;
            event.id = id;
            event.point = point;
            // Notes how the touch came in, so that applyRecordedEvent() can send it the same way:
            // through the queue if it was seen while a frame was stepping, else straight to the
            // dispatcher.
            event.when = loop.isStepping() ? InputRecording::When::Queued : InputRecording::When::BeforeFrame;
            recording.write(event);
        });
    return true;
}

void DesktopHost::recordHostEvent(InputRecording::Kind kind) {
    if (recordingStarted) {
        InputRecording::Event event;
        event.frame = framesRun;
        event.kind = kind;
        recording.write(event);
    }
}

void DesktopHost::enterBackground() {
    recordHostEvent(InputRecording::Kind::Background);
    goToBackground();
}

// Leaves in two steps: the session pauses at once, while the shell hears of it only when the next
// step ends, or when the foreground returns before that.
void DesktopHost::goToBackground() {
    session.pauseForBackground();
    backgroundAfterFrame = true;
}

void DesktopHost::finishGoingToBackground() {
    if (backgroundAfterFrame) {
        // Cleared before the call, so one departure reaches the shell once.
        backgroundAfterFrame = false;
        appShell.enterBackground();
    }
}

void DesktopHost::enterForeground() {
    recordHostEvent(InputRecording::Kind::Foreground);
    // If no frame has run since the departure, the shell still gets its background call first, so
    // the two calls keep their order.
    finishGoingToBackground();
    appShell.enterForeground();
}

void DesktopHost::pressBack() {
    recordHostEvent(InputRecording::Kind::Back);
    takeBackKey();
}

void DesktopHost::pressKey(GameSession::Key key) {
    // Keys need a line of their own, as the touch observer drops the taps made with kKeyTouchId.
    if (recordingStarted) {
        InputRecording::Event event;
        event.frame = framesRun;
        event.kind = InputRecording::Kind::Key;
        event.key = key;
        recording.write(event);
    }
    session.press(key);
}

void DesktopHost::takeBackKey() {
    // The event dispatcher is offered the key first; the session goes back only when nothing there
    // took it.
    if (!engine::Director::getInstance()->getEventDispatcher()->dispatchBackKey()) {
        session.back();
    }
}

void DesktopHost::applyRecordedEvent(const InputRecording::Event& event) {
    engine::Director* director = engine::Director::getInstance();
    switch (event.kind) {
    case InputRecording::Kind::Background:
        goToBackground();
        return;
    case InputRecording::Kind::Foreground:
        finishGoingToBackground();
        appShell.enterForeground();
        return;
    case InputRecording::Kind::Back:
        takeBackKey();
        return;
    case InputRecording::Kind::Key:
        session.press(event.key);
        return;
    case InputRecording::Kind::Scene: // taken by layOutScene, never among a frame's events
        return;
    case InputRecording::Kind::Touch:
        break;
    }
    if (event.when == InputRecording::When::Queued) {
        director->queueTouch(event.phase, event.id, event.point);
        return;
    }
    director->getEventDispatcher()->dispatchTouch(event.phase, event.id, event.point);
}

void DesktopHost::applyEvent(const InputScript::Event& event) {
    engine::Director* director = engine::Director::getInstance();
    switch (event.kind) {
    // Both ends of a tap are queued in the same frame, with id 0 like every scripted touch, so a
    // script plays with one finger.
    case InputScript::Kind::Tap:
        director->queueTouch(engine::TouchPhase::Began, 0, event.point);
        director->queueTouch(engine::TouchPhase::Ended, 0, event.point);
        break;
    case InputScript::Kind::Down:
        director->queueTouch(engine::TouchPhase::Began, 0, event.point);
        break;
    case InputScript::Kind::Move:
        director->queueTouch(engine::TouchPhase::Moved, 0, event.point);
        break;
    case InputScript::Kind::Up:
        director->queueTouch(engine::TouchPhase::Ended, 0, event.point);
        break;
    case InputScript::Kind::Background:
        // Goes through the entry that records, so a scripted departure ends up in the recording as
        // a live one does.
        enterBackground();
        break;
    case InputScript::Kind::Foreground:
        enterForeground();
        break;
    }
}

void DesktopHost::takeScriptedInput() {
    // When script and replay both have events for a frame, the script's are applied first.
    for (const InputScript::Event& event : input.takeEventsFor(framesRun)) {
        applyEvent(event);
    }
    if (replay) {
        for (const InputRecording::Event& event : replay->takeEventsFor(framesRun)) {
            applyRecordedEvent(event);
        }
    }
}

void DesktopHost::stepFrame() {
    // The step is the fixed options.dt and not measured time, so game time does not depend on the
    // machine's speed.
    loop.runFrame(options.dt);
}

void DesktopHost::waitForAdReply() {
    const HelloWorld* root = session.getRoot();
    const auto deadline = std::chrono::steady_clock::now() + kAdReplyWait;
    while (root && root->isAdReplyPending() && std::chrono::steady_clock::now() < deadline) {
        // No frame is running yet, so work posted to the main thread has to be run from here. If
        // the deadline passes, the run simply starts without the reply.
        engine::Director::getInstance()->getMainThreadQueue()->runPending();
        std::this_thread::sleep_for(kAdReplyPoll);
    }
}

void DesktopHost::runHeadless() {
    waitForAdReply();
    // Only a screenshot reads the frame's draw list here; without one the nodes need not fill it.
    engine::Director::getInstance()->setDrawListRecording(!options.screenshotPath.empty());
    // run() has made sure of --frames or of a replay, which brings its own count, so 0 is only a
    // fallback.
    const int frames = options.frames.value_or(0);
    while (framesRun < frames && !isQuitRequested()) {
        stepFrame();
    }
}

bool DesktopHost::finish(std::string& error) {
    // Flushed first, so that a failure in a later step does not keep the settings from being
    // written.
    engine::Settings::getInstance().flush();
    if (bot) {
        std::printf("%s\n", bot->summary().c_str());
        std::fflush(stdout);
    }
    if (recordingStarted) {
        engine::Director::getInstance()->getEventDispatcher()->setTouchObserver({});
        // Cleared whether or not the file can be completed, so the destructor does not take the
        // observer back a second time.
        recordingStarted = false;
        if (!recording.finish(framesRun)) {
            error = "cannot write the recording to \"" + options.recordPath + "\"";
            return false;
        }
    }
    if (options.dumpTreePath.empty()) {
        return true;
    }
    const std::string json = SceneTreeDump::dump(engine::Director::getInstance()->getRunningScene(),
                                                 static_cast<unsigned>(framesRun), UserVO::getGold());
    if (options.dumpTreePath == "-") {
        std::printf("%s\n", json.c_str());
        std::fflush(stdout);
        return true;
    }
    std::ofstream file(options.dumpTreePath, std::ios::trunc);
    file << json << '\n';
    // Flushing before the check brings buffered write errors to light; a file that could not be
    // opened fails here as well.
    if (!file.flush()) {
        error = "cannot write the tree dump to \"" + options.dumpTreePath + "\"";
        return false;
    }
    return true;
}
