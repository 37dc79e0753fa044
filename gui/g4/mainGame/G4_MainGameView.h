#pragma once

#include "engine/base/RefPtr.h"
#include "gui/base/BaseMainGame.h"

namespace engine {
class Action;
class Event;
class Touch;
} // namespace engine

class G4_Bg;
class G4_Character;

/// Game G4: a runner against a 20-second countdown on an endless row of grounds and gaps. A touch on
/// the right half of the screen or the jump button advances one place, the left half or the
/// double-jump button two; every ground landed on scores a point per place, a clock there adds five
/// seconds, and a landing in a gap costs 2.33 seconds out of play. The rules live in G4_GameLogic;
/// this view drives them from the input and the frame and shows what they answer.
class G4_MainGameView : public BaseMainGame {
public:
    static G4_MainGameView* create();

    void initData() override;
    /// Sets the running flag and enables the pause button.
    void onResume() override;
    void onPause() override;
    /// Runs onRestart; false, so the countdown waits for the first jump.
    bool onStart() override;
    /// A new row in the world; false.
    bool onRestart() override;
    void onEndGame() override;
    BasePauseGame* getPauseLayer() override;

    /// The head-up display and the buttons.
    void initGui();
    /// The world and the runner.
    void initGame();
    void initGameBtn();

    /// Right half (x > W / 2): a jump; elsewhere a double jump. Always takes the touch.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    /// One place on; ignored while the runner is fallen. The first one of a game starts the countdown.
    void onJump(engine::Ref* sender);
    /// Two places on, likewise.
    void onDoubleJump(engine::Ref* sender);
    /// The fall into a gap, and the recovery 2 seconds later: one place on, back in play 0.33 s after.
    void die();
    /// Counts down while running, ends the game at 0 and refreshes the readouts.
    void tick(float dt);
    /// The score as bare digits, the time with two decimals.
    void updateScore();

    /// What the game's state looks like, for tests and the bot.
    G4_Bg* getWorld() const { return world; }
    G4_Character* getRunner() const { return runner; }
    engine::MenuItemSprite* getJumpBtn() const { return jumpBtn; }
    engine::MenuItemSprite* getDoubleJumpBtn() const { return doubleJumpBtn; }
    /// Whether a recovery from a fall is waiting to run.
    bool isRecovering() const;

    const char* getTypeName() const override { return "G4_MainGameView"; }

private:
    G4_MainGameView() = default;

    /// onJump and onDoubleJump: places is 1 or 2.
    void advance(int places);
    /// Freezes (or thaws) this view's own actions and the runner's.
    void setPlayPaused(bool paused);
    void recover();

    G4_Bg* world = nullptr;                          // child
    G4_Character* runner = nullptr;                  // child of world
    engine::MenuItemSprite* jumpBtn = nullptr;       // in the button menu
    engine::MenuItemSprite* doubleJumpBtn = nullptr; // in the button menu
    engine::RefPtr<engine::Action> recovery;         // recover after kRecoveryDelay; made once
};
