#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "gui/base/BaseMainGame.h"
#include "gui/base/RefQueue.h"
#include "gui/g3/mainGame/G3_FoodId.h"

namespace engine {
class Action;
class MoveTo;
class Node;
class Sprite;
} // namespace engine

class G3_FoodBtn;
class G3_FoodItem;

/// Game G3: dishes ride a belt from right to left past the character. The player presses the food
/// button that matches the oldest dish still holding food; the character eats it (one point) and the
/// belt moves one dish to the left, bringing a new dish in on the right. A wrong button does
/// nothing. The 20-second countdown starts with the first press of a game.
class G3_MainGameView : public BaseMainGame {
public:
    static G3_MainGameView* create();

    void initData() override;
    void onResume() override;
    void onPause() override;
    /// Runs onRestart; false, so the countdown waits for the first press.
    bool onStart() override;
    /// A fresh belt of seven dishes, score 0, time 20; false, the countdown waits for the first press.
    bool onRestart() override;
    void onEndGame() override;
    BasePauseGame* getPauseLayer() override;

    void initGui();
    void initGame();
    void initGameBtn();

    /// The first press of a game starts the countdown; the right food is eaten and the belt moves on.
    void onFoodBtnClicked(G3_FoodId id);
    /// Moves the belt one dish to the left (over 0.2 s when animate), adds the new dish, drops the
    /// dishes that have left the screen and recycles the belt pieces that have.
    void nextFood(bool animate);
    /// Puts a dish of a random kind 170 to the right of the last one on the belt.
    void addNewFood();
    void updateScore();
    /// Lowers the countdown while running; the game ends on the first frame at or below 0.
    void tick(float dt);

    /// What the game's state looks like, for tests and the bot.
    const std::vector<engine::RefPtr<G3_FoodItem>>& getFoods() const { return foods; }
    const std::vector<engine::RefPtr<engine::Node>>& getPieces() const { return pieces; }
    engine::Node* getBelt() const { return belt; }
    engine::Sprite* getCharacter() const { return character; }
    /// The food buttons in the order of their kinds.
    const std::vector<G3_FoodBtn*>& getFoodBtns() const { return foodBtns; }
    int getScore() const { return score; }
    float getTime() const { return time; }

    const char* getTypeName() const override { return "G3_MainGameView"; }

private:
    G3_MainGameView() = default;

    /// The oldest dishes while their right edge is left of the screen leave the belt.
    void dropDishesOffScreen();
    /// The first pieces, while they lie wholly left of the screen, move behind the last one.
    void recyclePieces();
    void chew();
    void setBeltPaused(bool paused);
    /// The chew and the belt's step, made once.
    void makeReusedActions();

    /// A dish from the pool, or a new one, holding food of kind id.
    G3_FoodItem* takeDish(G3_FoodId id);
    /// Takes the dish off the belt into the pool.
    void giveBackDish(G3_FoodItem* dish);

    std::vector<engine::RefPtr<G3_FoodItem>> foods; // on the belt, oldest (leftmost) first
    RefQueue<G3_FoodItem> idleDishes;
    // Made once and run again, so that a chew or a belt step allocates nothing.
    engine::RefPtr<engine::Action> chewing;
    engine::RefPtr<engine::MoveTo> stepMove;
    engine::RefPtr<engine::Action> step;
    std::vector<engine::RefPtr<engine::Node>> pieces; // on the belt, leftmost first
    int score = 0;
    float time = 0.0f;                   // seconds left
    engine::Node* belt = nullptr;        // child of the background; its name holds its target x
    engine::Sprite* character = nullptr; // child of the background
    std::vector<G3_FoodBtn*> foodBtns;   // children of the button menu
    // The background is wider than most screens and centred on them; this is where the screen's
    // left edge lies in its coordinates, so that the world keeps its place on the screen.
    float screenLeftX = 0.0f;
};
