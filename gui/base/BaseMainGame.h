#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Label;
class MenuItemSprite;
class Ref;
} // namespace engine

class BaseEndGame;
class BasePauseGame;
class BasePreGame;

/// The abstract main view of every mini-game: it owns the shared lifecycle (start, pause, resume,
/// restart, end), shows and hides the head-up nodes, keeps the running flag and calls the game's
/// hooks in a fixed order. The game's rules and actors live in the concrete view.
///
/// Where a round stands (before the start, playing, paused, ended) is held here and nowhere else:
/// game code asks `acceptsInput()`, `isRoundInPlay()` or `isPaused()`. The base writes `isRunning`
/// at each step of the lifecycle, before the hook of a pause or a resume and after the end's; a
/// game writes it only for what happens in its own play (a first move starts the clock, a death
/// stops it), never again in a hook.
///
/// Every node field is a non-owning reference to a node that the scene graph keeps alive through its
/// parent; `initData()` fills them in. Only `endGameLayer` is required.
class BaseMainGame : public engine::Layer {
public:
    /// Sizes the view to the screen, calls `initData()`, then binds, hides and disables the head-up buttons
    /// and hides the labels, so a new view shows only its world and its start overlay. Always true.
    bool init() override;

    /// Builds the whole game: world, actors, own menu, the head-up fields, `preGameLayer` (shown) and
    /// `endGameLayer` (hidden, required), schedules and music.
    virtual void initData() = 0;
    /// Restarts the game's own timers, actions and animations after a pause; `isRunning` is already
    /// set.
    virtual void onResume() = 0;
    /// Stops the game's own timers, actions and animations; `isRunning` is already false.
    virtual void onPause() = 0;
    /// Prepares the first round; the result becomes `isRunning` (whatever the hook wrote to it).
    virtual bool onStart() = 0;
    /// Resets the game to a fresh round; the result becomes `isRunning` (whatever the hook wrote).
    virtual bool onRestart() = 0;
    /// Stops play and hands the final score to `endGameLayer->setScore`. Runs after the end overlay
    /// became visible; `isRunning` is already false.
    virtual void onEndGame() = 0;
    /// A newly created pause overlay bound to this view; called on every pause.
    virtual BasePauseGame* getPauseLayer() = 0;

    /// Removes the start overlay for good, then runs `onStart()` and shows the head-up nodes.
    void startGame();
    /// Hides the head-up nodes, stops play, ends the touches in progress and adds a fresh pause
    /// overlay above everything. Does nothing before the start or while already paused, so a host
    /// (focus loss, a back key) may call it at any time.
    void pauseGame();
    /// Shows the head-up nodes, sets `isRunning` (false while the game is asking to continue), then
    /// runs `onResume()`, which the flag is not written after. A pause taken over the end screen goes
    /// back to the ended game as it was, stopped; a round that ended during the pause ends now.
    /// Does nothing unless paused.
    void resumeGame();
    /// Ends the touches in progress, runs `onRestart()` and shows the head-up nodes; "Score: 0"
    /// until the game writes the label.
    void restartGame();
    /// Stops play, hides the pause button, shows the end overlay, then runs `onEndGame()`. Once a
    /// round; while paused it waits for the resume.
    void endGame();
    /// The part shared by start and restart: head-up nodes shown, "Score: 0", end overlay hidden.
    void doRestart();

    /// Whether a touch or a button may change the game now: only while a round is being played,
    /// never while it is paused, ended or asking to continue. Every input handler of a game asks this
    /// before it changes state, score, time or actors.
    bool acceptsInput() const;
    /// Whether a round has begun and is neither paused nor ended; asking to continue included. For
    /// the few buttons a game keeps live on its own continue screen.
    bool isRoundInPlay() const { return phase == Phase::Playing; }
    /// Whether the pause screen is up: the round, or the ended game, waits for a resume or a restart.
    bool isPaused() const { return phase == Phase::Paused; }
    /// True while the game waits on a screen of its own (a continue panel): play must not go on,
    /// and a resume leaves the game stopped. None in the base.
    virtual bool isAskingToContinue() const { return false; }
    /// The back key on the game's continue screen: what its close button does (the end screen, with
    /// the score). Nothing in the base, which has no such screen.
    virtual void declineToContinue() {}

    /// Press handler of `pauseBtn`.
    void onPausetnClicked(engine::Ref* sender);
    /// Press handler of `adsBtn`: pauses, then asks the host to show an advertisement.
    void onAdsBtnClicked(engine::Ref* sender);

    /// The head-up fields and the running flag, for tests, bots and the desktop host to read.
    engine::MenuItemSprite* getPauseBtn() const { return pauseBtn; }
    engine::MenuItemSprite* getAdsBtn() const { return adsBtn; }
    BasePreGame* getPreGameLayer() const { return preGameLayer; }
    BaseEndGame* getEndGameLayer() const { return endGameLayer; }
    engine::Label* getScoreLabel() const { return scoreLabel; }
    engine::Label* getTimeLabel() const { return timeLabel; }
    bool getIsRunning() const { return isRunning; }
    /// Rounds begun so far: the start and every restart.
    int getRoundsBegun() const { return roundsBegun; }

    /// The z-order of the pause overlay, above everything a game adds.
    static constexpr int kPauseLayerZOrder = 999999;

protected:
    BaseMainGame() = default;

    engine::MenuItemSprite* pauseBtn = nullptr;
    engine::MenuItemSprite* adsBtn = nullptr;
    BasePreGame* preGameLayer = nullptr;
    BaseEndGame* endGameLayer = nullptr;
    engine::Label* scoreLabel = nullptr;
    engine::Label* timeLabel = nullptr;
    bool isRunning = false;

private:
    enum class Phase { Created, Playing, Paused, Ended };

    void showHud();
    /// Ends every finger that is down, so that a press begun in the old state (a held button, a
    /// second finger) cannot act in the new one: a menu item never fires on a cancelled touch.
    static void cancelTouchesInProgress();

    Phase phase = Phase::Created;
    Phase pausedFrom = Phase::Created; // what a resume goes back to
    bool endsAfterPause = false;       // endGame came while paused
    int roundsBegun = 0;
};
