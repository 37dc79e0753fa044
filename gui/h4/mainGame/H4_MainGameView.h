#pragma once

#include <optional>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"
#include "gui/base/BaseMainGame.h"
#include "gui/h4/mainGame/H4_Collisions.h"
#include "gui/h4/mainGame/H4_WaveSpawner.h"

namespace engine {
class Action;
class Event;
class Layer;
class MenuItemImage;
class Sprite;
class Touch;
} // namespace engine

class H4_Bird;
class H4_Char;
class H4_Emnemy;
class H4_Squirrel;

/// Game H4: the figure clings to a wall of a shaft that scrolls down past it, faster and faster, and
/// a tap makes it leap to the other wall. Every 400 points a random wave comes down: a ball, nothing,
/// a bird, a squirrel on a branch, an archer or a cot. A hit stops the shaft and offers a continue
/// for coins; the score is the distance climbed / 10 plus the seconds played.
class H4_MainGameView : public BaseMainGame {
public:
    /// The figure's states (`charState`).
    static constexpr int kNotStarted = 0;
    static constexpr int kOnLeftWall = 1;
    static constexpr int kOnRightWall = 2;
    static constexpr int kInFlight = 3;
    static constexpr int kDead = 5;
    /// `ballState` while the bubble is on.
    static constexpr int kInBubble = 4;

    static H4_MainGameView* create();

    void initData() override;
    void onResume() override;
    void onPause() override;
    bool onStart() override;
    bool onRestart() override;
    void onEndGame() override;
    BasePauseGame* getPauseLayer() override;
    /// While the continue panel is up.
    bool isAskingToContinue() const override;
    /// Presses the panel's close button.
    void declineToContinue() override;

    void initGui();
    void initHaiBen();
    void initGame();
    void initGameBtn();

    /// The game loop, every frame.
    void onFrame(float dt);
    void updateTime();
    /// Puts the lowest pair of wall segments on top of the highest.
    void moveGround();
    /// Places the wave for r, from 1 to 100, one screen above the figure.
    void callEmnemy(int r);
    /// The figure's hit box for its state; none while dead or before the start.
    std::optional<engine::Rect> getCharRect() const;

    /// A touch above y = 200 makes the clinging figure leap. Never claims the touch.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

    /// The death sequence: the figure falls, the shaft stops, the continue panel comes 2 s later.
    void showPanelContinue();
    /// Pays the next price and goes on climbing, or ends the game when the coins do not cover it.
    void doContinue();
    /// Gives every actor back to the pools and ends the game on the next update of actions.
    void doEndGame();

    void onBallBtnClicked(engine::Ref* sender);
    void onOkBtnClicked(engine::Ref* sender);
    void onCloseBtnClicked(engine::Ref* sender);

    /// What the game's state looks like, for tests and the bot.
    int getScore() const { return score; }
    int getBallCount() const { return ballCount; }
    float getPlayTime() const { return playTime; }
    const engine::Vec2& getVelocity() const { return velocity; }
    int getCharState() const { return charState; }
    int getBallState() const { return ballState; }
    float getDistance() const { return distance; }
    float getSpawnDistance() const { return spawnDistance; }
    float getBallTimer() const { return ballTimer; }
    int getContinueCount() const { return continueCount; }
    /// The price of the next continue, in coins.
    int getContinuePrice() const;
    float getWallWidth() const { return wallWidth; }
    /// The figure; null before the first start, while it is not in the world.
    H4_Char* getCharacter() const;
    engine::Layer* getWorld() const { return world; }
    engine::Layer* getPanel() const { return panel; }
    engine::MenuItemImage* getBallBtn() const { return ballBtn; }
    engine::MenuItemImage* getOkBtn() const { return okBtn; }
    engine::MenuItemImage* getCloseBtn() const { return closeBtn; }
    engine::Label* getCoinLabel() const { return coinLabel; }
    engine::Label* getCostLabel() const { return costLabel; }
    engine::Label* getBallLabel() const { return ballLabel; }
    const std::vector<engine::RefPtr<H4_Bird>>& getBirds() const { return spawner.inPlay().birds; }
    const std::vector<engine::RefPtr<H4_Squirrel>>& getSquirrels() const {
        return spawner.inPlay().squirrels;
    }
    const std::vector<engine::RefPtr<H4_Emnemy>>& getArchers() const { return spawner.inPlay().archers; }
    const std::vector<engine::RefPtr<engine::Sprite>>& getBalls() const { return spawner.inPlay().balls; }
    const std::vector<engine::RefPtr<engine::Sprite>>& getCots() const { return spawner.inPlay().cots; }
    const std::vector<engine::Sprite*>& getLeftWalls() const { return leftWalls; }
    const std::vector<engine::Sprite*>& getRightWalls() const { return rightWalls; }

    const char* getTypeName() const override { return "H4_MainGameView"; }

protected:
    /// Tests put the game in states that take minutes to reach by playing (a long climb, a full hand).
    friend class H4TestAccess;
    H4_MainGameView() = default;

private:
    /// The steps of onFrame, in their order.
    void showBallsInHand();
    /// Scrolls the walls and the world down by the frame's climb and moves the figure with it.
    void climb(float dt);
    void spawnWaveWhenDue();
    /// The scrolling grows with the distance climbed, but holds during a leap and in the bubble.
    void setClimbingSpeed();
    /// Turns the figure in flight towards its wall and lands it there once it reaches it.
    void flyTowardsAWall();
    void wearOffBubble(float dt);
    /// A cot, an archer or what clings to the walls kills the figure out of its bubble; a ball it
    /// touches goes into its hand.
    void testCollisions();

    /// A new figure on the left wall, in a world moved back to the start and emptied.
    void placeNewCharacter(int zOrder);
    /// The figure, the ground and the death and end sequences, made once and reused by every game.
    void makeReusedActions();
    void setActorsPaused(bool paused);
    /// Freezes (or thaws) this view's own actions, the figure and the actors.
    void setPlayPaused(bool paused);
    float retireLine() const;

    engine::Layer* panel = nullptr;
    int score = 0;
    int ballCount = 0;
    float playTime = 0.0f;
    engine::Vec2 velocity;
    engine::Layer* world = nullptr;
    std::vector<engine::Sprite*> leftWalls;
    std::vector<engine::Sprite*> rightWalls;
    H4_WaveSpawner spawner;
    H4_Collisions collisions{spawner};
    int topWall = 0;
    int bottomWall = 0;
    engine::RefPtr<H4_Char> character; // in the world while a game is on
    engine::RefPtr<engine::Sprite> ground;
    engine::RefPtr<engine::Action> deathSequence;
    engine::RefPtr<engine::Action> deathDrop;
    engine::RefPtr<engine::Action> endCall;
    int charState = kNotStarted;
    int ballState = 0;
    float spawnDistance = 0.0f;
    float distance = 0.0f;
    float ballTimer = 0.0f;
    int continueCount = 0;
    engine::MenuItemImage* ballBtn = nullptr;
    engine::Label* ballLabel = nullptr;
    engine::Label* coinLabel = nullptr;
    engine::Label* costLabel = nullptr;

    engine::MenuItemImage* okBtn = nullptr;
    engine::MenuItemImage* closeBtn = nullptr;
    float wallWidth = 0.0f;
};
