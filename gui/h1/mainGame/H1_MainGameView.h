#pragma once

#include <algorithm>
#include <array>

#include "engine/base/Rect.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"
#include "gui/base/BaseMainGame.h"
#include "gui/base/RefQueue.h"
#include "gui/h1/mainGame/H1_Constants.h"

namespace engine {
class Action;
class Event;
class Layer;
class MoveTo;
class Sprite;
class Touch;
} // namespace engine

class H1_Bg;
class H1_Character;
class H1_Ground;

/// Game H1: hold a finger down to grow a stick from the edge of the platform, lift it to let the
/// stick fall as a bridge. The runner crosses; a bridge that ends on the next platform scores a
/// point, one too short or too long drops the runner and ends the game. The world scrolls so that
/// the runner stays 100 points from the left edge of the screen.
///
/// The game runs on `playState` alone; `isRunning` stays false during play.
class H1_MainGameView : public BaseMainGame {
public:
    /// `playState` values.
    static constexpr int kPaused = 0;
    static constexpr int kReady = 1;
    static constexpr int kGrowing = 2;
    static constexpr int kTurning = 3;
    static constexpr int kRunning = 4;
    static constexpr int kFalling = 5;
    static constexpr int kDead = 6;

    static H1_MainGameView* create();

    void initData() override;
    void onResume() override;
    void onPause() override;
    bool onStart() override;
    bool onRestart() override;
    void onEndGame() override;
    BasePauseGame* getPauseLayer() override;

    void initGui();
    void initGame();
    void initGameBtn();
    /// The game loop, every frame: grows the stick, moves the runner, tests landing and support.
    void onFrame(float dt);
    /// In the ready state, plants a new stick and starts growing it; claims only that touch.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    /// While growing, lets the stick fall over to the right as a bridge.
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    /// Makes a platform of 1 to 5 columns and slides it in on the right of the current one.
    void initNextGround();
    /// Takes the platforms and sticks that have scrolled wholly off the left of the screen out of
    /// the world.
    void dropPassedPieces();
    void updateScore();

    /// What the game looks like, for tests and the bot.
    int getScore() const { return score; }
    int getPlayState() const { return playState; }
    float getStickScale() const { return stickScale; }
    float getStickLength() const { return stickLength; }
    const engine::Rect& getStandRect() const { return standRect; }
    const engine::Rect& getTargetRect() const { return targetRect; }
    const engine::Rect& getStickRect() const { return stickRect; }
    H1_Character* getCharacter() const { return character.get(); }
    H1_Ground* getCurrentGround() const { return currentGround; }
    H1_Ground* getNextGround() const { return nextGround; }
    engine::Sprite* getStick() const { return stick; }
    engine::Layer* getWorld() const { return world; }
    H1_Bg* getBackground() const { return background.get(); }

    const char* getTypeName() const override { return "H1_MainGameView"; }

protected:
    /// Tests set a stick's length to the point, which holding a finger for whole frames cannot.
    friend class H1TestAccess;
    H1_MainGameView() = default;

private:
    /// The runner has left every box under it: the stick drops, the world shakes, the game ends.
    void fall();
    /// Freezes or thaws the actions of the world and of everything in it.
    void setWorldPaused(bool paused);
    /// The runner, the background and the actions that every game reuses, made once.
    void makeReusedActions();
    /// A platform of n columns from the pool, or a new one.
    H1_Ground* takeGround(int n);
    /// Takes child out of the world; platforms and sticks go back to their pools.
    void retire(engine::Node* child);
    /// The sliding platform arrives: it becomes the target, the one before it the stand.
    void arrive();

    int score = 0;
    int growSoundTick = 0;
    int playState = kReady;
    int savedState = kReady;
    engine::RefPtr<H1_Character> character; // in the world while a game is on
    engine::Layer* world = nullptr;         // child
    H1_Ground* currentGround = nullptr;     // child of world
    H1_Ground* nextGround = nullptr;        // child of world
    engine::Sprite* stick = nullptr;        // child of world
    float stickScale = 1.0f;
    engine::Vec2 runVelocity;
    engine::Rect standRect;
    engine::Rect targetRect;
    engine::Rect stickRect;
    float stickLength = 0.0f;
    engine::RefPtr<H1_Bg> background; // in the world while a game is on
    // Idle platforms by their number of columns, and idle sticks: play reuses them.
    std::array<RefQueue<H1_Ground>, std::max(h1::kFirstGroundColumns, h1::kMaxGroundColumns)> idleGrounds;
    RefQueue<engine::Sprite> idleSticks;
    H1_Ground* slidingGround = nullptr; // child of world while its slide runs
    engine::RefPtr<engine::MoveTo> slideMove;
    engine::RefPtr<engine::Action> slide;
    engine::RefPtr<engine::Action> turn;
    engine::RefPtr<engine::Action> shake;
    engine::RefPtr<engine::Action> dropAndEnd;
};
