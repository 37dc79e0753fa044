#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"
#include "gui/base/BaseMainGame.h"

namespace engine {
class Event;
class Layer;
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
    H1_Character* getCharacter() const { return character; }
    H1_Ground* getCurrentGround() const { return currentGround; }
    H1_Ground* getNextGround() const { return nextGround; }
    engine::Sprite* getStick() const { return stick; }
    engine::Layer* getWorld() const { return world; }
    H1_Bg* getBackground() const { return background; }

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

    int score = 0;
    int growSoundTick = 0;
    int playState = kReady;
    int savedState = kReady;
    H1_Character* character = nullptr;  // child of world
    engine::Layer* world = nullptr;     // child
    H1_Ground* currentGround = nullptr; // child of world
    H1_Ground* nextGround = nullptr;    // child of world
    engine::Sprite* stick = nullptr;    // child of world
    float stickScale = 1.0f;
    engine::Vec2 runVelocity;
    engine::Rect standRect;
    engine::Rect targetRect;
    engine::Rect stickRect;
    float stickLength = 0.0f;
    H1_Bg* background = nullptr; // child of world
};
