/*
 * Builds the screen of game G1 and turns the decisions of GameLogic into pictures and animations.
 * A restart goes from onRestart to the rules, which place the items and call back into renewItem;
 * an accepted tap comes back as jumpTo, which also sets the countdown going. From then on tick
 * lowers the time in the shared record until the game ends. Score and time live in that record and
 * are read afresh for the labels. initData has to run first, because the other methods use the
 * tiles, labels and prepared animations it creates.
 */
#include "gui/g1/mainGame/G1_MainGameView.h"

#include <algorithm>
#include <cstdio>

#include "engine/action/Blink.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/FadeIn.h"
#include "engine/action/Sequence.h"
#include "engine/action/Show.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "gui/base/ReusedAction.h"
#include "gui/g1/G1_EndGame.h"
#include "gui/g1/G1_PauseLayer.h"
#include "gui/g1/G1_PreGame.h"
#include "gui/g1/mainGame/G1_Character.h"
#include "gui/g1/mainGame/G1_Constants.h"
#include "gui/g1/mainGame/G1_GroundItem.h"
#include "gui/g1/mainGame/GameLogic.h"

namespace {

constexpr const char* kFont = "fonts/UVNBanhMi.TTF";
constexpr const char* kPanelPicture = "g1/timeBg.png";
constexpr const char* kPausePicture = "g1/B1.png";
constexpr const char* kTickKey = "g1.tick";

/// A head-up panel in the top-left corner, top edge top points below the top of the screen, with
/// its readout; the readout is returned.
engine::Label* addReadout(engine::Node* view, float top, const char* text) {
    // Both panels share the left margin and differ in top alone: 10 points for the time, 95 for
    // the score. The label is a child of its panel, so its position is relative to the panel and
    // centred on the panel's height.
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::Sprite* panel = engine::Sprite::create(kPanelPicture);
    panel->setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
    panel->setPosition(g1::kHudMargin, visible.height - top);
    view->addChild(panel);
    engine::Label* label = engine::Label::createWithTTF(text, kFont, g1::kHudFontSize);
    label->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
    label->setPosition(g1::kHudTextX, panel->getContentSize().height / 2);
    panel->addChild(label, g1::kHudTextZ);
    return label;
}

} // namespace

G1_MainGameView* G1_MainGameView::create() {
    auto* view = new G1_MainGameView();
    return engine::autoreleasedIf(view, view->init());
}

G1_MainGameView::~G1_MainGameView() {
    // The rules outlive the view; they must not call back into a view that is gone.
    GameLogic* logic = GameLogic::getInstance();
    // Another view may have registered itself with the rules before this one is destroyed;
    // clearing the pointer without this test would cut that view off.
    if (logic->getView() == this) {
        logic->setView(nullptr);
    }
}

// The order matters: fitBoard measures the last tile and makeEntrances makes one action per tile,
// so both come after the loop that fills grounds.
void G1_MainGameView::initData() {
    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();

    grounds.reserve(g1::kCells);
    GameLogic::getInstance()->setView(this);

    engine::Sprite* background = engine::Sprite::create("g1/bg.png");
    background->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    background->setPosition(0.0f, 0.0f);
    addChild(background);

    // The cells' coordinates are fixed design points; the board node maps them onto the screen.
    board = engine::Node::create();
    addChild(board);

    // Tiles are stored column by column, while cell indexes run row by row: grounds[1] is column
    // 0, row 1, whose cell is 4. Hence a cell index must not be used as a position in grounds.
    for (int column = 0; column < g1::kColumns; ++column) {
        for (int row = 0; row < g1::kRows; ++row) {
            G1_GroundItem* tile = G1_GroundItem::create(column, row);
            tile->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
            tile->setPosition(g1::kCellStepX * static_cast<float>(column) + g1::kTileX0,
                              g1::kCellStepY * static_cast<float>(row) + g1::kTileY0);
            // The tile starts transparent for its entrance, and cascading makes its child pictures
            // fade with it.
            tile->setCascadeOpacityEnabled(true);
            tile->setOpacity(0);
            board->addChild(tile);
            grounds.emplace_back(tile);
        }
    }

    character = G1_Character::create();
    character->setVisible(false);
    board->addChild(character);
    fitBoard();
    makeEntrances();

    timeLabel = addReadout(this, g1::kHudMargin, "Time: 20");
    scoreLabel = addReadout(this, g1::kScorePanelTop, "Score: 20");

    engine::Menu* menu = engine::Menu::create();
    menu->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    menu->setPosition(0.0f, 0.0f);
    addChild(menu);
    engine::Sprite* pressed = engine::Sprite::create(kPausePicture);
    pressed->setOpacity(g1::kPausePressedOpacity);
    pauseBtn = engine::MenuItemSprite::create(engine::Sprite::create(kPausePicture), pressed);
    pauseBtn->setAnchorPoint(engine::Vec2::ANCHOR_TOP_RIGHT);
    pauseBtn->setPosition(screen.width - g1::kHudMargin, screen.height - g1::kHudMargin);
    menu->addChild(pauseBtn);

    // Scheduled from the start, but tick returns at once until the first jump sets isRunning.
    schedule([this](float dt) { tick(dt); }, kTickKey);

    preGameLayer = G1_PreGame::create(this);
    addChild(preGameLayer);
    endGameLayer = G1_EndGame::create(this);
    endGameLayer->setVisible(false);
    addChild(endGameLayer, g1::kOverlayZ);
}

// With tiles 200 points wide the board spans 220 to 1170. On a 960 point screen the scale is 920 /
// 950, about 0.968, and the board moves to x = -193, which puts its left edge at 20 and its right
// edge at 940. At 1100 points the scale stays 1 and the board is just centred.
void G1_MainGameView::fitBoard() {
    const float visibleWidth = engine::Director::getInstance()->getVisibleSize().width;
    const float left = g1::kTileX0;
    const float right =
        g1::kTileX0 + g1::kCellStepX * (g1::kColumns - 1) + grounds.back()->getContentSize().width;
    if (right + g1::kBoardMargin <= visibleWidth) {
        return;
    }
    // Columns beyond the screen's edge could be neither seen nor tapped, and an item there would
    // block every later set: the board is centred, and shrunk when it is wider than the screen.
    const float scale = std::min(1.0f, (visibleWidth - 2 * g1::kBoardMargin) / (right - left));
    board->setScale(scale);
    board->setPosition(visibleWidth / 2 - scale * (left + right) / 2, 0.0f);
}

void G1_MainGameView::onResume() {}

void G1_MainGameView::onPause() {}

bool G1_MainGameView::onStart() {
    onRestart();
    return false;
}

// The rules restart first: that draws the start cell updatePosition reads, resets the values the
// labels show, and calls renewItem on this view.
bool G1_MainGameView::onRestart() {
    GameLogic::getInstance()->restart();
    character->updatePosition();
    show();
    showScore();
    showTime();
    return false;
}

void G1_MainGameView::onEndGame() {
    GameLogic* logic = GameLogic::getInstance();
    logic->ended = true;
    endGameLayer->setScore(logic->getGameInfo()->score);
}

BasePauseGame* G1_MainGameView::getPauseLayer() {
    return G1_PauseLayer::create(this);
}

// Tile i waits i x 0.1 seconds, so the last of the 12 starts at 1.1 and is fully shown at 1.25,
// before the character's blink at 1.5.
void G1_MainGameView::makeEntrances() {
    tileEntrances.reserve(grounds.size());
    for (size_t i = 0; i < grounds.size(); ++i) {
        tileEntrances.emplace_back(
            engine::Sequence::create(engine::DelayTime::create(static_cast<float>(i) * g1::kTileFadeDelay),
                                     engine::FadeIn::create(g1::kTileFadeTime)));
    }
    characterEntrance =
        engine::Sequence::create(engine::DelayTime::create(g1::kCharacterShowDelay), engine::Show::create(),
                                 engine::Blink::create(g1::kCharacterBlinkTime, g1::kCharacterBlinks));
    shownTiles.assign(g1::kItemsPerSet, nullptr);
    for (size_t j = 0; j < shownTiles.size(); ++j) {
        // The callback captures the slot j and not a tile, so the same action serves whichever
        // tile renewItem last stored in shownTiles[j].
        itemShows.emplace_back(
            engine::Sequence::create(engine::DelayTime::create(static_cast<float>(j) * g1::kItemShowDelay),
                                     engine::CallFunc::create([this, j] { shownTiles[j]->showItem(); })));
    }
}

void G1_MainGameView::show() {
    for (size_t i = 0; i < grounds.size(); ++i) {
        ReusedAction::runAfresh(grounds[i], tileEntrances[i]);
    }
    ReusedAction::runAfresh(character, characterEntrance);
}

void G1_MainGameView::jumpTo(int column, int row) {
    engine::logf(g1::kLogSiteJump, "%d %d", column, row);
    G1_GroundItem* tile = getGroundById(GameLogic::convertToIdx(column, row));
    // When the last item is collected, the rules call renewItem before this method. The tile has
    // then been cleared but keeps its has-item mark, so the collect animation and the score update
    // still happen.
    if (tile && tile->hasItem()) {
        tile->eatItem();
        showScore();
    }
    character->updatePosition();
    if (!isRunning) {
        isRunning = true;
    }
}

void G1_MainGameView::renewItem(const std::vector<st_G1_ItemInfo>& items) {
    for (const auto& tile : grounds) {
        tile->clear();
    }
    for (size_t j = 0; j < items.size(); ++j) {
        G1_GroundItem* tile = getGroundById(items[j].cell);
        if (!tile) {
            continue;
        }
        tile->setItem(items[j].kind);
        // An item beyond the prepared slots would get its picture but no fade-in. The slot is
        // filled before the action runs, since the action looks the tile up there.
        if (j < itemShows.size()) {
            shownTiles[j] = tile;
            ReusedAction::runAfresh(tile, itemShows[j]);
        }
    }
}

// Searches by id because the order of grounds differs from that of the cell indexes.
G1_GroundItem* G1_MainGameView::getGroundById(int cell) const {
    G1_GroundItem* found = nullptr;
    for (const auto& tile : grounds) {
        if (tile->getId() == cell) {
            found = tile.get();
        }
    }
    return found;
}

void G1_MainGameView::tick(float dt) {
    if (!isRunning) {
        return;
    }
    GameLogic* logic = GameLogic::getInstance();
    logic->updateTime(dt);
    st_G1_GameInfo* info = logic->getGameInfo();
    if (info->time <= 0.0f) {
        // Clamped before the end screen and the label follow: with 0.010 seconds left, a frame of
        // 0.016 gives -0.006, which would be shown as "-0.01".
        info->time = 0.0f;
        endGame();
    }
    showTime();
}

void G1_MainGameView::showScore() {
    char text[32];
    std::snprintf(text, sizeof text, "Score: %d", GameLogic::getInstance()->getGameInfo()->score);
    scoreLabel->setString(text);
}

void G1_MainGameView::showTime() {
    char text[32];
    std::snprintf(text, sizeof text, "Time: %.2f",
                  static_cast<double>(GameLogic::getInstance()->getGameInfo()->time));
    timeLabel->setString(text);
}
