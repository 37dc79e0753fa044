#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "gui/base/BaseMainGame.h"
#include "gui/g1/mainGame/G1_BoardView.h"

namespace engine {
class Action;
} // namespace engine

class G1_Character;
class G1_GroundItem;

/// Game G1: a 4 x 3 board of tiles; tapping a tile next to the character (diagonals included) makes
/// it jump there and collect what lies there. The rules live in GameLogic; this view lays out the
/// board and the head-up display, runs the countdown from the first jump and plays the animations.
class G1_MainGameView : public BaseMainGame, public G1_BoardView {
public:
    static G1_MainGameView* create();
    ~G1_MainGameView() override;

    void initData() override;
    void onResume() override;
    void onPause() override;
    /// Runs onRestart; false, so the countdown waits for the first jump.
    bool onStart() override;
    /// A new game on the board: new start cell, score 0, time 20, new items, entrance animation.
    bool onRestart() override;
    void onEndGame() override;
    BasePauseGame* getPauseLayer() override;

    /// The entrance: the tiles fade in one after the other, then the character blinks.
    void show();
    /// Collects the item shown on the tile, moves the character and starts the countdown.
    void jumpTo(int column, int row) override;
    /// Hides every item picture and puts the new ones on their tiles, fading in one after the other.
    void renewItem(const std::vector<st_G1_ItemInfo>& items) override;
    bool takesJumps() const override { return acceptsInput(); }
    /// The tile whose id is cell (the last such in array order), null if none.
    G1_GroundItem* getGroundById(int cell) const;
    /// Lowers the countdown while running and ends the game on the first frame at or below 0.
    void tick(float dt);

    /// What the game's state looks like, for tests and the bot.
    G1_Character* getCharacter() const { return character; }
    /// The node holding the tiles and the character, in board coordinates.
    engine::Node* getBoard() const { return board; }
    const std::vector<engine::RefPtr<G1_GroundItem>>& getGrounds() const { return grounds; }

    const char* getTypeName() const override { return "G1_MainGameView"; }

private:
    G1_MainGameView() = default;

    void showScore();
    void showTime();
    /// Shrinks and centres the board when its tiles are wider than the visible area.
    void fitBoard();
    void makeEntrances();

    engine::Node* board = nullptr;     // child
    G1_Character* character = nullptr; // child of board
    std::vector<engine::RefPtr<G1_GroundItem>> grounds;
    // Made once and run again at every restart and every new set of items, so that play allocates
    // nothing: the tiles' entrance (one for each tile), the character's, and the delayed fade-in of
    // each item of a set on the tile that shownTiles names.
    std::vector<engine::RefPtr<engine::Action>> tileEntrances;
    engine::RefPtr<engine::Action> characterEntrance;
    std::vector<engine::RefPtr<engine::Action>> itemShows;
    std::vector<G1_GroundItem*> shownTiles;
};
