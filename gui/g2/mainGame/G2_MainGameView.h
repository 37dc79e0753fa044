#pragma once

#include <array>
#include <vector>

#include "engine/base/RefPtr.h"
#include "gui/base/BaseMainGame.h"
#include "gui/base/RefQueue.h"
#include "gui/g2/mainGame/G2_Cloud.h"
#include "gui/g2/mainGame/G2_Constants.h"
#include "gui/g2/mainGame/G2_LineItem.h"
#include "gui/g2/mainGame/st_G2_Line.h"

namespace engine {
class Action;
class MoveTo;
class ParallaxNode;
} // namespace engine

class G2_Character;

/// Game G2: the character climbs a column of staggered lines with a left and a right button. The
/// rules live in G2_GameLogic; this view draws the lines, the layered background and the head-up
/// display, runs the countdown from the first press and scrolls the world down one line per jump.
class G2_MainGameView : public BaseMainGame {
public:
    static G2_MainGameView* create();

    void initData() override;
    void initGui();
    void initBg();
    void initGame();

    /// Runs onRestart and shows the direction buttons; false, so the countdown waits for a press.
    bool onStart() override;
    /// A new column of lines, score 0, time 20, the character on the start line; always false.
    bool onRestart() override;
    /// The first press of a game: the countdown starts.
    void onStartGame();
    void onPause() override;
    void onResume() override;
    /// The character falls, the direction buttons fade out, the end screen gets the score.
    void onEndGame() override;
    BasePauseGame* getPauseLayer() override;

    void onLeftBtnClicked(engine::Ref* sender);
    void onRightBtnClicked(engine::Ref* sender);
    /// A safe landing on the piece at x: the character jumps, takes the clock there, the world scrolls.
    void onJump(bool toLeft, float x);
    /// Scrolls the world one line down, keeps one line item per line of the rules, maybe sends a cloud.
    void moveBg();
    /// A line item for line, one line step above the highest one (when there is one), in the lines node.
    G2_LineItem* initNewLine(const st_G2_Line& line);
    void removeFirstLine();
    /// Lowers the countdown while running, writes the readouts and ends the game at 0.
    void tick(float dt);

    /// What the game's state looks like, for tests and the bot.
    const std::vector<engine::RefPtr<G2_LineItem>>& getLineItems() const { return lineItems; }
    G2_Character* getCharacter() const { return character; }
    engine::MenuItemSprite* getLeftBtn() const { return leftBtn; }
    engine::MenuItemSprite* getRightBtn() const { return rightBtn; }
    engine::Node* getPlayfield() const { return playfield; }
    engine::Node* getLinesNode() const { return linesNode; }
    engine::ParallaxNode* getBackground() const { return background; }
    engine::Node* getCloudLayer() const { return cloudLayer; }
    float getScrollOffset() const { return scrollOffset; }

    const char* getTypeName() const override { return "G2_MainGameView"; }

private:
    G2_MainGameView() = default;

    /// The press of a direction button: ignored mid-jump, starts the countdown, jumps when allowed.
    void onDirectionBtnClicked(bool toLeft);
    /// Shrinks the playfield to the visible width when a four-piece line would not fit on it.
    void fitPlayfield();
    /// Freezes (or thaws) the playfield and the sky.
    void setWorldPaused(bool paused);
    void addCloud();
    /// The idle line items and clouds for the most a game shows at once, and the actions of play.
    void fillPools();
    /// A cloud that goes back to the idle ones at each landing.
    G2_Cloud* makeCloud();

    RefQueue<G2_LineItem> idleLines;
    RefQueue<G2_Cloud> idleClouds;
    engine::RefPtr<engine::MoveTo> linesScroll;
    engine::RefPtr<engine::MoveTo> backgroundScroll;
    std::array<engine::RefPtr<engine::Action>, 2> buttonFades; // the left button's, the right button's

    std::vector<engine::RefPtr<G2_LineItem>> lineItems; // lowest first; children of linesNode
    engine::MenuItemSprite* leftBtn = nullptr;          // child of the menu
    engine::MenuItemSprite* rightBtn = nullptr;         // child of the menu
    engine::Node* playfield = nullptr;                  // child; holds the lines and the character
    G2_Character* character = nullptr;                  // child of playfield
    engine::Node* linesNode = nullptr;                  // child of playfield
    float scrollOffset = 0.0f; // points: the target y of the lines node and of the background
    engine::ParallaxNode* background = nullptr; // child
    engine::Node* cloudLayer = nullptr;         // child of background
};
