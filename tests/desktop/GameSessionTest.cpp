/*
 * Drives the desktop host without a window and checks what its session shows and keeps: the
 * picker, a launched game, pausing, coins, music and quitting. A test starts a host through
 * startHost or startPicker, then alternates key presses or session calls with stepped frames; a
 * launch or a return to the picker is looked at only after a frame has run. The director, the
 * settings and the sound manager are shared by the whole process, so SetUp and TearDown put them
 * back between tests. Loops that need a fresh host per case drop the old host and reset the
 * director before the next start.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <typeinfo>

#include "app/SoundManager.h"
#include "app/UserVO.h"
#include "app/shell/GameCatalog.h"
#include "desktop/DesktopHost.h"
#include "desktop/GamePicker.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioEngine.h"
#include "engine/director/Director.h"
#include "engine/runtime/Settings.h"
#include "gui/base/BaseEndGame.h"
#include "gui/base/BaseMainGame.h"
#include "gui/base/BasePauseGame.h"
#include "gui/g1/mainGame/G1_MainGameView.h"
#include "gui/g2/mainGame/G2_MainGameView.h"
#include "gui/g3/mainGame/G3_MainGameView.h"
#include "gui/g4/mainGame/G4_MainGameView.h"
#include "gui/h1/mainGame/H1_MainGameView.h"
#include "gui/h2/mainGame/H2_MainGameView.h"
#include "gui/h3/mainGame/H3_MainGameView.h"
#include "gui/h4/mainGame/H4_Char.h"
#include "gui/h4/mainGame/H4_MainGameView.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FullDisk.h"
#include "tests/support/TempAssetDir.h"

namespace {

/// The desktop host in this process, headless, with a settings file of its own and an ad server
/// where nothing listens; frames are stepped through the host as its run loop would.
class GameSessionTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Director::getInstance()->reset();
        settingsPath = folder.path() + "/settings";
        engine::Settings::getInstance().reset();
        // The path is set before the coins are written, so the 42 coins belong to this test's own
        // file and not to whatever path was set earlier.
        engine::Settings::getInstance().setFilePath(settingsPath);
        engine::Settings::getInstance().setIntegerForKey(UserVO::kGoldKey, kStoredGold);
        SoundManager::getInstance()->setMusicEnabled(true);
        SoundManager::getInstance()->setSoundEnabled(true);
    }
    void TearDown() override {
        // The host goes first, while the settings and the engine it runs on are still up; the
        // fixture takes those down last.
        host.reset();
        // A test may end muted, and the sound manager outlives it, so both switches are turned on
        // again for the next one.
        SoundManager::getInstance()->setMusicEnabled(true);
        SoundManager::getInstance()->setSoundEnabled(true);
        engine::Settings::getInstance().reset();
        EngineFixture::TearDown();
    }

    // Overwrites the headless flag, settings path, ad server and seed whatever the caller passed;
    // the remaining options are the caller's. The new host is built before the assignment destroys
    // an old one, so a test that starts twice resets host itself first. A failed ASSERT leaves
    // only this helper, not the test that called it.
    void startHost(DesktopOptions options) {
        options.headless = true;
        options.settingsPath = settingsPath;
        options.adServer = "http://127.0.0.1:9";
        options.seed = 1;
        host = std::make_unique<DesktopHost>(std::move(options));
        std::string error;
        ASSERT_TRUE(host->start(error)) << error;
        // Callers read the picker or the game view straight after this returns, so the first scene
        // has to be in place by then.
        frames(2);
    }
    void startPicker() {
        DesktopOptions options;
        options.picker = true;
        startHost(options);
    }
    // Counts steps of the host, not frames drawn: in the background the host can be stepped while
    // the director's total stands still, which the focus test relies on.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            host->stepFrame();
        }
    }
    GameSession& session() { return host->getSession(); }
    // Begins play by calling the view's startGame directly instead of pressing the start button.
    // The check is an EXPECT because gtest's ASSERT cannot be used in a function that returns a
    // value; with no game open it returns null, so callers assert on the result.
    BaseMainGame* startedGame() {
        BaseMainGame* view = session().getGameView();
        EXPECT_TRUE(view);
        if (view) {
            view->startGame();
        }
        frames(2);
        return view;
    }

    // Tests also spell this out as label text, "Coins: 42" and, after two coins are spent, "Coins:
    // 40", so those strings must change along with it.
    static constexpr int kStoredGold = 42;
    TempAssetDir folder;
    std::string settingsPath;
    std::unique_ptr<DesktopHost> host;
};

// Runs the same four frames twice, without and then with a screenshot path. The director reset
// between the rounds keeps one round's draw list from being taken for the other's.
TEST_F(GameSessionTest, AHeadlessRunFillsTheDrawListOnlyWhenAScreenshotReadsIt) {
    for (const bool screenshot : {false, true}) {
        DesktopOptions options;
        options.game = 8;
        options.gameGiven = true;
        options.frames = 4;
        if (screenshot) {
            options.screenshotPath = folder.path() + "/frame.png";
        }
        startHost(options);
        host->runHeadless();
        EXPECT_EQ(engine::Director::getInstance()->getDrawList().empty(), !screenshot)
            << (screenshot ? "with" : "without") << " a screenshot";
        host.reset();
        engine::Director::getInstance()->reset();
    }
}

// Each case lets the bot spend coins while nothing can be written, frees the disk, does one thing
// that should save, and then compares the file with the balance in memory.
TEST_F(GameSessionTest, CoinsSpentOnAFullDiskReachTheFileOnceTheSpaceComesBack) {
    struct Case {
        const char* name;
        std::function<void()> afterSpace; // what the run does once the disk has room again
    };
    const Case cases[] = {
        {"three seconds of play",
         [this] {
             // 180 steps, three seconds at 60 frames a second, with no other event that could
             // prompt a save.
             frames(3 * 60);
         }},
        {"background and foreground",
         [this] {
             host->enterBackground();
             host->enterForeground();
         }},
        {"exit",
         [this] {
             std::string error;
             EXPECT_TRUE(host->finish(error)) << error;
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        engine::Settings::getInstance().setFilePath(settingsPath);
        // The case before has spent coins, so each one starts again from 50, the value the loop
        // below watches for a change.
        engine::Settings::getInstance().setIntegerForKey(UserVO::kGoldKey, 50);
        DesktopOptions options;
        options.game = 8;
        options.gameGiven = true;
        options.autoplay = true;
        startHost(options);
        {
            // Made only after the host has started, so start-up still has a disk to write to.
            FullDisk full;
            // Game 8's bot pays to continue after a death whenever it has the coins.
            for (int frame = 0; frame < 10 * 60 * 60 && UserVO::getGold() == 50; ++frame) {
                // One frame at a time, so the loop stops on the very frame the balance leaves 50.
                // The cap is 36,000 frames, ten minutes of play, and running into it fails the
                // assertion that follows.
                frames(1);
            }
            ASSERT_LT(UserVO::getGold(), 50) << "the bot never paid to continue";
            // Shows that the spending is still only in memory; without this, a save that had got
            // through earlier would let the case pass without testing anything.
            EXPECT_TRUE(engine::Settings::getInstance().hasUnsavedChanges());
            full.free();
            test.afterSpace();
        }
        // This is the balance left, not the amount paid. It is read before the path is set again,
        // because the comparison is meant to see the file's value; the default of -1 cannot be
        // mistaken for a balance if the key is absent.
        const int spent = UserVO::getGold();
        engine::Settings::getInstance().setFilePath(settingsPath);
        EXPECT_EQ(engine::Settings::getInstance().getIntegerForKey(UserVO::kGoldKey, -1), spent)
            << "the file holds other coins than the run";
        host.reset();
        engine::Director::getInstance()->reset();
    }
}

TEST_F(GameSessionTest, ThePickerListsEveryGameAndEachEntryOpensItsGameWithItsAdRequest) {
    // The view of each of the first games, as the table has them; later ones are checked by number.
    const std::type_info* const views[] = {&typeid(G1_MainGameView), &typeid(G2_MainGameView),
                                           &typeid(G3_MainGameView), &typeid(G4_MainGameView),
                                           &typeid(H1_MainGameView), &typeid(H2_MainGameView),
                                           &typeid(H3_MainGameView), &typeid(H4_MainGameView)};
    startPicker();
    for (const GameCatalogEntry& game : GameCatalog::entries()) {
        SCOPED_TRACE(game.name);
        // Fetched anew each round, as the picker of the round before was replaced when its game
        // opened.
        GamePicker* picker = session().getPicker();
        ASSERT_TRUE(picker);
        ASSERT_EQ(picker->getEntries().size(), GameCatalog::entries().size());
        for (const char* text : {game.name, game.goal, game.controls}) {
            EXPECT_TRUE(findLabel(text)) << text;
        }
        EXPECT_TRUE(findLabel("Coins: 42"));

        // Entries stand in the order of the game numbers, which start at 1: game 3 is the entry at
        // index 2.
        press(picker->getEntries()[static_cast<size_t>(game.number - 1)]);
        frames(1);
        BaseMainGame* view = session().getGameView();
        ASSERT_TRUE(view);
        if (static_cast<size_t>(game.number) <= std::size(views)) {
            // typeid on the dereferenced pointer gives the view's actual class, so a class derived
            // from the expected one would not match.
            EXPECT_EQ(typeid(*view), *views[game.number - 1]);
        }
        EXPECT_EQ(session().getGame(), game.number);
        // Nothing answers at the ad server's address, so the request is checked through the log,
        // by the code the table gives the game.
        EXPECT_TRUE(logContains(std::string("g=") + game.code + "&os=0"));
        session().openPicker();
        frames(1);
    }
}

TEST_F(GameSessionTest, ArrowsAndEnterOrSpaceChooseAGame) {
    using Key = GameSession::Key;
    for (const Key chooser : {Key::Enter, Key::Space}) {
        SCOPED_TRACE(GameSession::keyName(chooser));
        startPicker();
        host->pressKey(Key::Up);
        EXPECT_EQ(session().getPicker()->getSelection(), 0) << "the first entry is the top";
        // Twenty presses, Right and Down in turn, overshoot the list, which must stop at its last
        // entry and not wrap. With eight games the selection halts at index 7 and Left takes it to
        // 6, the count minus 2; wrapping would have ended elsewhere.
        for (int i = 0; i < 20; ++i) {
            host->pressKey(i % 2 ? Key::Down : Key::Right);
        }
        host->pressKey(Key::Left);
        const int lastButOne = GameCatalog::count() - 2;
        EXPECT_EQ(session().getPicker()->getSelection(), lastButOne);
        host->pressKey(chooser);
        frames(1);
        // The selection is an index while the session reports a game number, so the number is
        // looked up in the table.
        EXPECT_EQ(session().getGame(), GameCatalog::entries()[static_cast<size_t>(lastButOne)].number);
        EXPECT_TRUE(session().getGameView());
        host.reset();
        engine::Director::getInstance()->reset();
    }
}

TEST_F(GameSessionTest, EscPausesAGameThenReturnsToThePickerWithTheCoinsKept) {
    startPicker();
    session().launch(8);
    frames(1);
    BaseMainGame* view = startedGame();
    ASSERT_TRUE(view);
    // Spends two of the 42 coins during play, so that the picker's label and the stored setting
    // can both be checked for 40 after the game is left.
    UserVO::updateGold(-2);

    host->pressBack();
    frames(1);
    EXPECT_FALSE(view->getIsRunning());
    // Exactly one pause screen: the first Esc opens it and leaves the game in place, and only the
    // second Esc leaves the game.
    EXPECT_EQ(findAll<BasePauseGame>().size(), 1u) << "the game's own pause screen";
    EXPECT_EQ(session().getGame(), 8);

    host->pressBack();
    frames(1);
    ASSERT_TRUE(session().getPicker());
    EXPECT_EQ(UserVO::getGold(), kStoredGold - 2);
    EXPECT_TRUE(findLabel("Coins: 40"));
    EXPECT_EQ(engine::Settings::getInstance().getIntegerForKey(UserVO::kGoldKey, 0), kStoredGold - 2);
}

TEST_F(GameSessionTest, EveryGamePlaysAgainAfterAVisitToThePicker) {
    // The games keep pools and rules objects for the whole process; a second view must find them usable.
    startPicker();
    for (int game = 1; game <= GameCatalog::count(); ++game) {
        SCOPED_TRACE("game " + std::to_string(game));
        // The second visit is the one that matters, since it meets what the first left behind;
        // each plays 90 frames, a second and a half.
        for (int visit = 0; visit < 2; ++visit) {
            session().launch(game);
            frames(1);
            ASSERT_TRUE(startedGame());
            frames(90);
            session().openPicker();
            frames(1);
            ASSERT_TRUE(session().getPicker());
        }
    }
}

// Covers two screens where there is no play to pause, so one Esc is enough. The first half starts
// straight in a game, so the picker it returns to has not been open before in this run.
TEST_F(GameSessionTest, EscOnAStartOrEndScreenReturnsToThePicker) {
    DesktopOptions options;
    options.game = 2;
    options.gameGiven = true;
    startHost(options);
    EXPECT_TRUE(dynamic_cast<G2_MainGameView*>(session().getGameView()))
        << "the first scene is the session's";
    EXPECT_EQ(session().getGame(), 2);
    host->pressBack();
    frames(1);
    EXPECT_TRUE(session().getPicker()) << "from the start screen of a game given by --game";

    session().launch(1);
    frames(1);
    BaseMainGame* view = startedGame();
    ASSERT_TRUE(view);
    view->endGame();
    // No frame runs between the end of the round and Esc, so the key must already see the game as
    // ended.
    host->pressBack();
    frames(1);
    EXPECT_TRUE(session().getPicker());
}

TEST_F(GameSessionTest, EscOnThePickerAsksBeforeQuitting) {
    startPicker();
    GamePicker* picker = session().getPicker();
    host->pressBack();
    EXPECT_TRUE(picker->isQuitQuestionShown());
    host->pressBack();
    EXPECT_FALSE(picker->isQuitQuestionShown()) << "Esc again stays";
    EXPECT_FALSE(host->isQuitRequested());

    host->pressBack();
    press(picker->getEntries()[0]);
    frames(1);
    // The frame before this gives a wrongly accepted press time to open its game. The same picker
    // object afterwards means that no scene was replaced.
    EXPECT_EQ(session().getPicker(), picker) << "no entry opens while the question is up";
    pressText("Stay");
    EXPECT_FALSE(picker->isQuitQuestionShown());

    host->pressBack();
    pressText("Quit");
    EXPECT_TRUE(host->isQuitRequested());
}

// The question opens on Stay; the arrows move the highlight, Enter presses it, Space never quits.
TEST_F(GameSessionTest, TheQuitQuestionHighlightsStayAndOnlyEnterOnQuitQuits) {
    using Key = GameSession::Key;
    struct Case {
        const char* name;
        std::vector<Key> keys; // after Esc opened the question
        bool quits;
        bool asking; // the question still up (as the run ends, when it quits)
    };
    // Left and Up move the highlight to Quit, Right and Down move it back to Stay. After Left,
    // Space changes nothing, so the question stays up; after Left and Right, Enter presses Stay,
    // which closes the question without quitting.
    const Case cases[] = {
        {"Enter on the default", {Key::Enter}, false, false},
        {"Space on the default", {Key::Space}, false, true},
        {"Left, Enter", {Key::Left, Key::Enter}, true, true},
        {"Up, Enter", {Key::Up, Key::Enter}, true, true},
        {"Left, Space", {Key::Left, Key::Space}, false, true},
        {"Left, Right, Enter", {Key::Left, Key::Right, Key::Enter}, false, false},
        {"Left, Down, Enter", {Key::Left, Key::Down, Key::Enter}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startPicker();
        GamePicker* picker = session().getPicker();
        // Puts the selection on index 1, away from the top, so that an arrow leaking through the
        // question to the list would show in either direction.
        host->pressKey(Key::Down);
        host->pressBack();
        ASSERT_TRUE(picker->isQuitQuestionShown());
        EXPECT_FALSE(picker->isQuitHighlighted()) << "Stay is the default";
        for (Key key : c.keys) {
            host->pressKey(key);
        }
        frames(1);
        EXPECT_EQ(host->isQuitRequested(), c.quits);
        EXPECT_EQ(session().getPicker(), picker) << "no game opens from the question";
        EXPECT_EQ(picker->isQuitQuestionShown(), c.asking);
        EXPECT_EQ(picker->getSelection(), 1) << "the arrows moved the highlight, not the selection";
        host.reset();
        engine::Director::getInstance()->reset();
    }
}

// Esc on a continue panel is its close button: the end screen with the round's score, never the
// picker with the score lost.
TEST_F(GameSessionTest, EscOnTheContinuePanelEndsTheRoundOnItsEndScreen) {
    startPicker();
    session().launch(8);
    frames(1);
    // The cast gives null for a missing view as well as for one of another class, so the single
    // assertion below covers both.
    auto* view = dynamic_cast<H4_MainGameView*>(startedGame());
    ASSERT_TRUE(view);
    frames(120);
    view->callEmnemy(100);
    // Moves the last entry of getCots() onto the character to force a hit instead of waiting for
    // play to bring one.
    view->getCots().back()->setPosition(view->getCharacter()->getPosition());
    // Waits at most 300 frames, five seconds, for the panel; the assertion after the loop tells a
    // timeout from success.
    for (int i = 0; i < 300 && !view->isAskingToContinue(); ++i) {
        frames(1);
    }
    ASSERT_TRUE(view->isAskingToContinue());
    // Read while the panel is up, before Esc, so the end screen is compared with the score the
    // round had reached. It must be above zero for the label to say something about this round.
    const int score = view->getScore();
    ASSERT_GT(score, 0);

    host->pressBack();
    frames(2);
    EXPECT_EQ(session().getGameView(), view) << "still the game, not the picker";
    EXPECT_FALSE(view->getPanel()->isVisible());
    EXPECT_TRUE(view->getEndGameLayer()->isVisible());
    EXPECT_TRUE(findLabel(std::to_string(score)));
    EXPECT_EQ(UserVO::getGold(), kStoredGold) << "nothing paid";

    host->pressBack();
    frames(1);
    EXPECT_TRUE(session().getPicker()) << "Esc on the end screen goes back to the picker";
}

TEST_F(GameSessionTest, FocusLossPausesAGameBeingPlayed) {
    startPicker();
    session().launch(4);
    frames(1);
    BaseMainGame* view = startedGame();
    ASSERT_TRUE(view);
    // The pause is taken within this call: the checks that follow run before another frame is
    // stepped.
    host->enterBackground();
    EXPECT_FALSE(view->getIsRunning());
    EXPECT_EQ(findAll<BasePauseGame>().size(), 1u);
    // The frame that pauses is drawn before the loop stops, so the window shows the pause screen
    // while it waits.
    frames(1);
    EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
    bool pauseDrawn = false;
    for (const engine::DrawText& text : engine::Director::getInstance()->getDrawList().getTexts()) {
        pauseDrawn = pauseDrawn || *text.text == "PAUSE";
    }
    EXPECT_TRUE(pauseDrawn) << "the last frame drawn shows the pause screen";
    // Five more steps must leave this total unchanged, which proves that stepping the host does
    // not run the director while it is in the background.
    const unsigned drawn = engine::Director::getInstance()->getTotalFrames();
    frames(5);
    EXPECT_EQ(engine::Director::getInstance()->getTotalFrames(), drawn) << "no frame runs in the background";
    host->enterForeground();
    frames(1);
    // One, not none or two: coming back neither resumes play nor stacks a second pause screen on
    // the first.
    EXPECT_EQ(findAll<BasePauseGame>().size(), 1u) << "back to its pause screen";
}

TEST_F(GameSessionTest, MSilencesAndRestoresMusicAndEffects) {
    startPicker();
    session().launch(8);
    frames(1);
    auto* audio = dynamic_cast<engine::NullAudioEngine*>(engine::Audio::get());
    ASSERT_TRUE(audio);
    // Drops the calls made while the game was opening, so that its first music start is not
    // counted below.
    audio->clearCalls();
    SoundManager* sound = SoundManager::getInstance();

    session().toggleSound();
    EXPECT_FALSE(sound->getMusicEnabled());
    EXPECT_FALSE(sound->getSoundEnabled());
    // Asked for while silenced, this must leave no call behind. The two calls counted below are
    // then just the music's stop and its new start.
    sound->playSound("sound/jump1.mp3");
    session().toggleSound();
    EXPECT_TRUE(sound->getMusicEnabled());
    EXPECT_TRUE(sound->getSoundEnabled());

    using Kind = engine::NullAudioEngine::Call::Kind;
    ASSERT_EQ(audio->getCalls().size(), 2u) << "no effect while silenced";
    EXPECT_EQ(audio->getCalls()[0].kind, Kind::StopBackgroundMusic);
    EXPECT_EQ(audio->getCalls()[1].kind, Kind::PlayBackgroundMusic);
    EXPECT_EQ(audio->getCalls()[1].path, "h4/bg_country.mp3") << "the game's own music again";
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
}

// M holds for the run: a game chosen while muted stays silent until M, and then plays its own
// music; the background and back never bring muted music back.
TEST_F(GameSessionTest, MuteHoldsAcrossGamesAndTheBackgroundAndUnmutingPlaysTheCurrentGamesMusic) {
    // Mute is the toggle itself, so a second Mute in a list of steps turns the sound back on.
    enum class Step { Mute, Launch3, Launch8, Picker, Away };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        bool playing;      // music heard at the end
        const char* music; // the last track started, "" for none since the first mute
    };
    // Playing and the last track are separate checks. Unmuting on the picker starts nothing, so
    // both are empty there; going to the background and back unmuted leaves music playing although
    // no track was started afresh.
    const Case cases[] = {
        {"mute, another game", {Step::Mute, Step::Launch3}, false, ""},
        {"mute, another game, unmute", {Step::Mute, Step::Launch3, Step::Mute}, true, "sound/music.mp3"},
        {"mute, background and back", {Step::Mute, Step::Away}, false, ""},
        {"mute, background and back, unmute",
         {Step::Mute, Step::Away, Step::Mute},
         true,
         "h4/bg_country.mp3"},
        {"mute, picker, unmute", {Step::Mute, Step::Picker, Step::Mute}, false, ""},
        {"mute, picker, a game, unmute",
         {Step::Mute, Step::Picker, Step::Launch3, Step::Mute},
         true,
         "sound/music.mp3"},
        {"background and back unmuted", {Step::Away}, true, ""},
    };
    // One host serves all the cases here, so each case has to open game 8 again and hand over an
    // unmuted session to the next.
    startPicker();
    auto* audio = dynamic_cast<engine::NullAudioEngine*>(engine::Audio::get());
    ASSERT_TRUE(audio);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session().launch(8);
        frames(1);
        ASSERT_TRUE(audio->isBackgroundMusicPlaying());
        audio->clearCalls();
        for (Step step : c.steps) {
            switch (step) {
            case Step::Mute:
                session().toggleSound();
                break;
            case Step::Launch3:
            case Step::Launch8:
                session().launch(step == Step::Launch3 ? 3 : 8);
                break;
            case Step::Picker:
                session().openPicker();
                break;
            case Step::Away:
                host->enterBackground();
                frames(2);
                host->enterForeground();
                break;
            }
            // A frame after each step lets a launched game or the picker come up before the next
            // step, so an unmute finds the current scene and picks its music.
            frames(1);
        }
        EXPECT_EQ(audio->isBackgroundMusicPlaying(), c.playing);
        std::string started;
        for (const auto& call : audio->getCalls()) {
            if (call.kind == engine::NullAudioEngine::Call::Kind::PlayBackgroundMusic) {
                // Later starts overwrite earlier ones, and other kinds of call are passed over, so
                // the last track started is what remains.
                started = call.path;
            }
        }
        EXPECT_EQ(started, c.music);
        // A case that ends muted would leave the next launch of game 8 silent and fail its first
        // assertion.
        if (!SoundManager::getInstance()->getMusicEnabled()) {
            session().toggleSound();
        }
    }
}

// Each case's predicate must be false once play is open and true after the key, so the change
// comes from the key and not from starting the game.
TEST_F(GameSessionTest, SpaceTapsTheMainButtonOfAGameBeingPlayed) {
    struct Case {
        int game;
        bool (*moved)(BaseMainGame* view);
    };
    const Case cases[] = {
        {4,
         [](BaseMainGame* view) {
             return view->getIsRunning();
         }}, // the first jump starts the clock
        {8,
         [](BaseMainGame* view) {
             // The cast is unchecked; it holds because this predicate is only called with the view
             // of game 8.
             return static_cast<H4_MainGameView*>(view)->getVelocity().x > 0;
         }},
    };
    startPicker();
    for (const Case& test : cases) {
        SCOPED_TRACE("game " + std::to_string(test.game));
        session().launch(test.game);
        frames(1);
        // Pressed on the start screen, where it must do nothing: the layer checked below has to be
        // there still.
        host->pressKey(GameSession::Key::Space);
        frames(2);
        BaseMainGame* view = session().getGameView();
        ASSERT_TRUE(view);
        EXPECT_FALSE(view->getPreGameLayer() == nullptr) << "no key presses start on the start screen";
        startedGame();
        EXPECT_FALSE(test.moved(view));
        // Once play is open, Enter acts as the tap: it starts the clock in game 4 and gives the
        // character of game 8 a forward speed.
        host->pressKey(GameSession::Key::Enter);
        frames(2);
        EXPECT_TRUE(test.moved(view));
    }
}

} // namespace
