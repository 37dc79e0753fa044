/*
 * Draws game G2 and turns button presses into moves. A press goes through onDirectionBtnClicked to
 * G2_GameLogic, which changes line, score and time at once; the view then animates the result and
 * scrolls the world down one line. lineItems mirrors the logic's lines, lowest first, and is one
 * jump behind from the logic's move until moveBg has run. The readouts are written by onRestart
 * and tick, not by the jump code. Line nodes, clouds and scroll actions come from fillPools and
 * are used again and again.
 */
#include "gui/g2/mainGame/G2_MainGameView.h"

#include <algorithm>
#include <cstdio>

#include "engine/action/FadeOut.h"
#include "engine/action/MoveTo.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/ParallaxNode.h"
#include "engine/scene/Sprite.h"
#include "gui/base/BaseEndGame.h"
#include "gui/base/PauseTree.h"
#include "gui/base/PauseUtil.h"
#include "gui/base/ReusedAction.h"
#include "gui/g2/G2_EndGameView.h"
#include "gui/g2/G2_PreGame.h"
#include "gui/g2/mainGame/G2_Character.h"
#include "gui/g2/mainGame/G2_Constants.h"
#include "gui/g2/mainGame/G2_GameLogic.h"
#include "gui/g2/mainGame/G2_LineItem.h"
#include "gui/g2/mainGame/G2_Random.h"
#include "utils/StringUtil.h"

namespace {

constexpr const char* kFont = "fonts/UVNBanhMi.TTF";
constexpr const char* kTickKey = "g2.tick";
constexpr engine::Color4B kSkyColour{38, 145, 249, 255};

/// A readout anchored at its right end, kReadoutInset from the panel's right edge, centred in height.
engine::Label* addReadout(engine::Sprite* panel, const char* text, int z) {
    const engine::Size size = panel->getContentSize();
    engine::Label* label = engine::Label::createWithTTF(text, kFont, g2::kHudFontSize);
    label->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_RIGHT);
    label->setPosition(size.width - g2::kReadoutInset, size.height / 2);
    panel->addChild(label, z);
    return label;
}

/// A button whose pressed look is its picture at the given opacity.
engine::MenuItemSprite* makeButton(const char* picture, uint8_t pressedOpacity) {
    // Two sprites of one picture, as a node can have only one parent.
    engine::Sprite* pressed = engine::Sprite::create(picture);
    pressed->setOpacity(pressedOpacity);
    return engine::MenuItemSprite::create(engine::Sprite::create(picture), pressed);
}

// Four decimals, so 20 seconds reads 20.0000.
void showTime(engine::Label* label, float seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", static_cast<double>(seconds));
    label->setString(text);
}

void showScore(engine::Label* label, int score) {
    label->setString(" " + StringUtil::intToString(score));
}

} // namespace

G2_MainGameView* G2_MainGameView::create() {
    auto* view = new G2_MainGameView();
    return engine::autoreleasedIf(view, view->init());
}

// The order of the steps matters: initGame reads the left button's place and height, which initGui
// sets, and fillPools reserves room in the cloud layer that initBg makes. The tick may be
// scheduled before any round exists, since it does nothing until isRunning is set.
void G2_MainGameView::initData() {
    preGameLayer = G2_PreGame::create(this);
    addChild(preGameLayer, g2::kOverlayZ);
    endGameLayer = G2_EndGameView::create(this);
    endGameLayer->setVisible(false);
    addChild(endGameLayer, g2::kOverlayZ);

    initGui();
    initBg();
    initGame();
    fillPools();
    schedule([this](float dt) { tick(dt); }, kTickKey);
}

void G2_MainGameView::initGui() {
    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();

    addChild(engine::LayerColor::create(kSkyColour, screen.width, screen.height), g2::kSkyZ);

    engine::Sprite* timePanel = engine::Sprite::create("g2/bgTime.png");
    timePanel->setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
    timePanel->setPosition(0.0f, screen.height - g2::kHudMargin);
    addChild(timePanel, g2::kHudZ);
    timeLabel = addReadout(timePanel, "20", 0);

    engine::Sprite* scorePanel = engine::Sprite::create("g2/bgScore.png");
    scorePanel->setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
    scorePanel->setPosition(timePanel->getPositionX() + g2::kScorePanelX,
                            timePanel->getPositionY() - timePanel->getContentSize().height);
    addChild(scorePanel, g2::kHudZ);
    scoreLabel = addReadout(scorePanel, "Score: 100", g2::kHudZ);

    engine::Menu* menu = engine::Menu::create();
    menu->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    // With the menu at the screen's origin, the button positions below are plain screen points.
    menu->setPosition(0.0f, 0.0f);
    addChild(menu, g2::kHudZ);

    leftBtn = makeButton("g2/left.png", g2::kPressedOpacity);
    leftBtn->setCallback([this](engine::Ref* sender) { onLeftBtnClicked(sender); });
    leftBtn->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    leftBtn->setPosition(g2::kButtonInsetX, g2::kButtonY);
    menu->addChild(leftBtn);

    rightBtn = makeButton("g2/right.png", g2::kPressedOpacity);
    rightBtn->setCallback([this](engine::Ref* sender) { onRightBtnClicked(sender); });
    rightBtn->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_RIGHT);
    rightBtn->setPosition(screen.width - g2::kButtonInsetX, g2::kButtonY);
    menu->addChild(rightBtn);

    for (engine::MenuItemSprite* button : {leftBtn, rightBtn}) {
        // The fade at the end of a game reaches the pictures.
        button->setCascadeOpacityEnabled(true);
        // Both stay hidden and dead until onStart, so that no jump can be asked of the logic
        // before its first restart.
        button->setVisible(false);
        button->setEnabled(false);
    }

    pauseBtn = engine::MenuItemSprite::create(engine::Sprite::create("g2/pause.png"),
                                              engine::Sprite::create("g2/pause.png"));
    pauseBtn->setAnchorPoint(engine::Vec2::ANCHOR_TOP_RIGHT);
    pauseBtn->setPosition(screen.width - g2::kHudMargin, screen.height - g2::kHudMargin);
    menu->addChild(pauseBtn);

    adsBtn = makeButton("common/gift.png", g2::kAdsPressedOpacity);
    adsBtn->setAnchorPoint(engine::Vec2::ANCHOR_TOP_RIGHT);
    adsBtn->setPosition(pauseBtn->getPositionX(),
                        pauseBtn->getPositionY() - pauseBtn->getContentSize().height - g2::kAdsGap);
    adsBtn->setScale(g2::kAdsScale);
    menu->addChild(adsBtn);
}

void G2_MainGameView::initBg() {
    background = engine::ParallaxNode::create();
    background->setPosition(0.0f, 0.0f);
    addChild(background, g2::kBackgroundZ);

    struct BgLayer {
        const char* picture; // null: the cloud layer
        float ratio;
    };
    constexpr BgLayer kLayers[] = {
        {"g2/bg0.png", g2::kSkyRatio}, {nullptr, g2::kCloudRatio},     {"g2/bg2.png", g2::kFarRatio},
        {"g2/bg3.png", g2::kMidRatio}, {"g2/bg4.png", g2::kNearRatio},
    };
    for (int z = 0; z < static_cast<int>(std::size(kLayers)); ++z) {
        engine::Node* layer = nullptr;
        if (kLayers[z].picture) {
            layer = engine::Sprite::create(kLayers[z].picture);
            layer->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
        } else {
            cloudLayer = engine::Node::create();
            layer = cloudLayer;
        }
        // The x ratio is 0, so the layers move only up and down. One jump scrolls the world by 250
        // points, which moves the backmost picture by 12.5 and the nearest by 150.
        background->addChild(layer, z, engine::Vec2(0.0f, kLayers[z].ratio), engine::Vec2(0.0f, 0.0f));
    }
}

void G2_MainGameView::initGame() {
    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
    // The lines and the character keep their design coordinates; the playfield maps them onto
    // the screen.
    playfield = engine::Node::create();
    addChild(playfield);
    fitPlayfield();

    linesNode = engine::Node::create();
    playfield->addChild(linesNode);

    character = G2_Character::create();
    // The middle of the screen is also the centre of piece 1 in the three-piece layout, where the
    // logic puts the character at a restart.
    character->setPosition(screen.width / 2, g2::kCharacterY);
    character->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
    playfield->addChild(character, g2::kCharacterZ);
}

void G2_MainGameView::fitPlayfield() {
    const float visibleWidth = engine::Director::getInstance()->getVisibleSize().width;
    // 2 * 515 + 2 * 20 = 1070 points; a screen at least this wide keeps the playfield at scale 1.
    const float needed = 2 * g2::kFourLineLeft + 2 * g2::kFieldMargin;
    if (needed <= visibleWidth) {
        return;
    }
    // On a screen narrower than a four-piece line its end pieces, and the character standing on
    // one, would be off the screen. The field is shrunk about the middle of the screen, and the
    // character's feet are lifted above the direction buttons, which the end pieces then reach.
    const float scale = visibleWidth / needed;
    const float feetY = leftBtn->getPositionY() + leftBtn->getContentSize().height + g2::kFieldMargin;
    playfield->setScale(scale);
    // Scaling works from the playfield's origin, so the shift brings the middle back. At a width
    // of 720 the scale is about 0.673 and the shift about 118: the left end of a four-piece line,
    // at 360 - 515 = -155, shows at about 13.5, which is the margin of 20 scaled. In height, the
    // shift puts the point kCharacterY exactly at feetY.
    playfield->setPosition((1 - scale) * visibleWidth / 2, feetY - scale * g2::kCharacterY);
}

void G2_MainGameView::fillPools() {
    // A jump shows one line more than a restart until it drops the lowest.
    lineItems.reserve(g2::kLinesAbove + 3);
    for (size_t i = 0; i < lineItems.capacity(); ++i) {
        idleLines.push_back(G2_LineItem::create());
    }
    // A jump brings a cloud once in kCloudOdds, and the fastest play jumps once in kJumpTime: room
    // for twice the clouds that brings on average in the longest drift.
    constexpr float kLongestDrift = g2::kCloudDriftMin + g2::kCloudDriftSpread; // seconds
    // 2 * 37 s / 0.2 s / 10 gives about 37 clouds. This is no hard limit: addCloud makes another
    // when none is idle.
    const auto mostClouds = static_cast<size_t>(2 * kLongestDrift / g2::kJumpTime / g2::kCloudOdds);
    cloudLayer->reserveChildren(mostClouds);
    for (size_t i = 0; i < mostClouds; ++i) {
        idleClouds.push_back(makeCloud());
    }
    linesScroll = engine::MoveTo::create(g2::kScrollTime, engine::Vec2::ZERO);
    backgroundScroll = engine::MoveTo::create(g2::kScrollTime, engine::Vec2::ZERO);
    for (engine::RefPtr<engine::Action>& fade : buttonFades) {
        fade = engine::FadeOut::create(g2::kButtonFadeTime);
    }
}

G2_Cloud* G2_MainGameView::makeCloud() {
    // The cloud calls this at the end of its crossing, which makes it free for a later addCloud.
    return G2_Cloud::create([this](G2_Cloud* cloud) { idleClouds.giveBack(cloud); });
}

bool G2_MainGameView::onStart() {
    onRestart();
    for (engine::MenuItemSprite* button : {leftBtn, rightBtn}) {
        button->setVisible(true);
        button->setEnabled(true);
    }
    return false;
}

// Brings every part a round changes back to its start: pause state, buttons, character, lines,
// readouts and scroll. It must work from any moment, in the middle of a jump or after the fall.
// Clouds already in flight are left to finish their crossing.
bool G2_MainGameView::onRestart() {
    const float visibleWidth = engine::Director::getInstance()->getVisibleSize().width;
    scrollOffset = 0.0f;
    setWorldPaused(false);

    pauseBtn->setEnabled(true);
    for (engine::MenuItemSprite* button : {leftBtn, rightBtn}) {
        button->stopAllActions();
        // The fade at the end of a game lowers the opacity, and stopping the action does not bring
        // it back.
        button->setOpacity(255);
        button->setEnabled(true);
    }

    character->reset();
    character->setPosition(visibleWidth / 2, g2::kCharacterY);

    // The items go back to the pool while lineItems still holds them; clearing first would drop
    // these references and lose track of the items.
    for (const auto& line : lineItems) {
        idleLines.giveBack(line.get());
    }
    lineItems.clear();

    showTime(timeLabel, g2::kStartTime);
    showScore(scoreLabel, 0);

    // A scroll still under way would carry the new column off to the old offset.
    for (engine::Node* scrolled : {linesNode, static_cast<engine::Node*>(background)}) {
        scrolled->stopAllActions();
        scrolled->setPositionY(0.0f);
    }

    G2_GameLogic* logic = G2_GameLogic::getInstance();
    logic->restart();
    const std::vector<st_G2_Line>& lines = logic->getLines();
    for (size_t j = 0; j < lines.size(); ++j) {
        initNewLine(lines[j])->setPosition(0.0f, g2::kLineStep * static_cast<float>(j) + g2::kFirstLineY);
    }

    engine::logf(g2::kLogSiteRestart, "TODO");
    return false;
}

void G2_MainGameView::onStartGame() {
    isRunning = true;
}

void G2_MainGameView::onPause() {
    setWorldPaused(true);
}

void G2_MainGameView::onResume() {
    setWorldPaused(false);
    pauseBtn->setEnabled(true);
}

// The menu, the readouts and the overlays lie outside these two trees, so they are not frozen with
// the world.
void G2_MainGameView::setWorldPaused(bool frozen) {
    // The jump, the scroll and the clouds wait for the game to go on.
    PauseTree::setPaused(playfield, frozen);
    PauseTree::setPaused(background, frozen);
}

void G2_MainGameView::onEndGame() {
    character->overTime();
    const std::array<engine::MenuItemSprite*, 2> buttons{leftBtn, rightBtn};
    for (size_t i = 0; i < buttons.size(); ++i) {
        buttons[i]->setEnabled(false);
        // Each button has a fade of its own, because a running action drives a single target.
        ReusedAction::runAfresh(buttons[i], buttonFades[i].get());
    }
    pauseBtn->setEnabled(false);
    endGameLayer->setScore(G2_GameLogic::getInstance()->getGameInfo()->score);
}

BasePauseGame* G2_MainGameView::getPauseLayer() {
    return PauseUtil::create(this);
}

void G2_MainGameView::onLeftBtnClicked(engine::Ref*) {
    onDirectionBtnClicked(true);
}

void G2_MainGameView::onRightBtnClicked(engine::Ref*) {
    onDirectionBtnClicked(false);
}

void G2_MainGameView::onDirectionBtnClicked(bool toLeft) {
    // isJumping also covers the blink after a trap, so a trap costs the player that wait as well
    // as the seconds. A press made meanwhile is dropped, not kept for later.
    if (!acceptsInput() || character->isJumping()) {
        return;
    }
    if (!isRunning) {
        // The countdown starts with the first accepted press, not when the round is set up.
        onStartGame();
    }
    G2_GameLogic* logic = G2_GameLogic::getInstance();
    if (!(toLeft ? logic->checkJumpLeft() : logic->checkJumpRight())) {
        return;
    }
    const bool landed = toLeft ? logic->jumpLeft() : logic->jumpRight();
    // Read after the logic has moved, so index and line are those of the landing. On a width of
    // 1280 the character starts at 640; up-left leads to piece 1 of the four-piece line at 500,
    // up-right to piece 2 at 780. After a trap the index is the path piece's, where the character
    // ends up.
    const float x = G2_LineItem::getPosXGroundAtLine(logic->getCurIdx(), logic->getCurrentLine().type);
    if (landed) {
        onJump(toLeft, x);
        return;
    }
    character->jumpToTrap(toLeft, x);
    // The logic has dropped its lowest line but lineItems has not, so the line landed on is still
    // number 1 here. This has to come before moveBg, which makes it number 0.
    lineItems[1]->removeItem();
    moveBg();
}

void G2_MainGameView::onJump(bool toLeft, float x) {
    G2_GameLogic* logic = G2_GameLogic::getInstance();
    character->jump(toLeft, x);
    // getItem already speaks of the piece landed on, and the logic has added the clock's seconds;
    // only the picture is left to hide.
    if (logic->getItem() != st_G2_Ground::NONE) {
        lineItems[1]->collectItem(logic->getCurIdx());
    }
    moveBg();
}

void G2_MainGameView::moveBg() {
    scrollOffset -= g2::kLineStep;
    linesScroll->setDestination(engine::Vec2(0.0f, scrollOffset));
    ReusedAction::runAfresh(linesNode, linesScroll.get());
    // Added before the lowest line goes, so the new item takes its height from the highest one
    // shown.
    initNewLine(G2_GameLogic::getInstance()->getHighestLine());
    removeFirstLine();
    backgroundScroll->setDestination(engine::Vec2(0.0f, scrollOffset));
    ReusedAction::runAfresh(background, backgroundScroll.get());
    if (g2::randomBelow(g2::kCloudOdds) == 0) {
        addCloud();
    }
}

void G2_MainGameView::addCloud() {
    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
    // The world height of the cloud layer's origin, whatever the scroll has done to the layer: the
    // cloud comes in along the top of the screen, then sinks slowly with the sky as the climb goes on.
    const float y0 = cloudLayer->convertToWorldSpace(engine::Vec2::ZERO).y;
    G2_Cloud* cloud = idleClouds.takeOldest([this] { return makeCloud(); });
    // Taking y0 away turns a screen height into one inside the layer. With a screen 720 high, a
    // cloud 100 high and the layer sunk to -500, y is 1120, which shows at 620, just under the top
    // edge.
    const float y = screen.height - cloud->getContentSize().height - y0;
    cloud->setPosition(0.0f, y);
    cloud->fly(g2::randomBelow(g2::kCloudDriftSpread),
               engine::Vec2(screen.width + cloud->getContentSize().width, y));
    cloudLayer->addChild(cloud);
}

G2_LineItem* G2_MainGameView::initNewLine(const st_G2_Line& line) {
    G2_LineItem* item = idleLines.takeOldest([] { return G2_LineItem::create(); });
    item->setLine(line);
    if (!lineItems.empty()) {
        // Heights are counted inside linesNode, so a scroll under way does not disturb them: above
        // the 12 lines of a restart, the highest at 2800, the next one goes to 3050.
        item->setPositionY(lineItems.back()->getPositionY() + g2::kLineStep);
    }
    linesNode->addChild(item);
    lineItems.emplace_back(item);
    return item;
}

void G2_MainGameView::removeFirstLine() {
    if (lineItems.empty()) {
        return;
    }
    // Given back before the erase, which ends the reference held by lineItems. The erase moves the
    // others down one place, so number 0 is the character's line again.
    idleLines.giveBack(lineItems.front().get());
    lineItems.erase(lineItems.begin());
}

void G2_MainGameView::tick(float dt) {
    if (!isRunning) {
        return;
    }
    G2_GameLogic* logic = G2_GameLogic::getInstance();
    logic->updateTime(-dt);
    const st_GameInfo* info = logic->getGameInfo();
    showScore(scoreLabel, info->score);
    // The time can fall below zero, as when a trap takes 3 s from the last 2 s. The readout then
    // stops at 0.0000, and the check below ends the game in the same tick.
    showTime(timeLabel, std::max(info->time, 0.0f));
    if (info->time <= 0.0f) {
        endGame();
    }
}
