/*
 * Builds the screen of game G4 and turns touches, buttons and the frame tick into calls on the
 * shared G4_GameLogic, whose answers it passes to the world and the runner. Both input routes end
 * in advance, which asks the runner, then the logic, then scrolls the world and appends new
 * places. A fall goes through die, a delayed action and recover, which moves one more place on
 * without input. Start and restart share one reset, which must drop a pending recovery before the
 * new row is laid. The countdown and the readouts stand still until the first accepted jump sets
 * isRunning.
 */
#include "gui/g4/mainGame/G4_MainGameView.h"

#include <cstdio>
#include <string>

#include "app/SoundManager.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/Sequence.h"
#include "engine/director/Director.h"
#include "engine/runtime/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "gui/base/BaseEndGame.h"
#include "gui/base/PauseTree.h"
#include "gui/base/PauseUtil.h"
#include "gui/base/ReusedAction.h"
#include "gui/base/TouchListeners.h"
#include "gui/g4/G4_EndGameView.h"
#include "gui/g4/G4_PreGame.h"
#include "gui/g4/mainGame/G4_Bg.h"
#include "gui/g4/mainGame/G4_Character.h"
#include "gui/g4/mainGame/G4_Constants.h"
#include "gui/g4/mainGame/G4_GameLogic.h"
#include "utils/StringUtil.h"

namespace {

constexpr const char* kFont = "fonts/UVNBanhMi.TTF";
constexpr const char* kTickKey = "g4.tick";
// Marks the recovery action on this view: onRestart cancels it by this tag and isRecovering looks
// it up, so no other action of the view may use the number.
constexpr int kRecoveryTag = 4401;
const std::string kMusic = "sound/music.mp3";
const std::string kJumpSound = "sound/jump1.mp3";
const std::string kDoubleJumpSound = "sound/jump2.mp3";
const std::string kTimeUpSound = "sound/timer-stop.mp3";

// Makes two sprites even when both paths are equal, as for the pause button, so the normal and the
// selected state never share a node.
engine::MenuItemSprite* imageButton(const char* normal, const char* selected) {
    return engine::MenuItemSprite::create(engine::Sprite::create(normal), engine::Sprite::create(selected));
}

} // namespace

G4_MainGameView* G4_MainGameView::create() {
    auto* view = new G4_MainGameView();
    return engine::autoreleasedIf(view, view->init());
}

void G4_MainGameView::initData() {
    // The children come first: the input handlers, the tick and onRestart use world, runner and
    // the labels without null checks.
    initGui();
    initGame();

    preGameLayer = G4_PreGame::create(this);
    addChild(preGameLayer, g4::kOverlayZ);
    endGameLayer = G4_EndGameView::create(this);
    endGameLayer->setVisible(false);
    addChild(endGameLayer, g4::kOverlayZ);

    // Built once and held by the RefPtr, so it outlives each run and die can play it again. The
    // lambda keeps a plain this, which adds no reference from the action back to the view that
    // owns it.
    recovery = engine::Sequence::create(engine::DelayTime::create(g4::kRecoveryDelay),
                                        engine::CallFunc::create([this] { recover(); }));
    recovery->setTag(kRecoveryTag);

    schedule([this](float dt) { tick(dt); }, kTickKey);
    SoundManager::getInstance()->playMusic(kMusic, true);

    TouchListeners::attach(this, &G4_MainGameView::onTouchBegan);
}

void G4_MainGameView::initGui() {
    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();

    engine::Sprite* timePanel = engine::Sprite::create("g4/bgTime.png");
    timePanel->setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
    timePanel->setPosition(0.0f, screen.height - g4::kHudMargin);
    addChild(timePanel, g4::kHudZ);
    const engine::Size timeSize = timePanel->getContentSize();
    timeLabel = engine::Label::createWithTTF("20", kFont, g4::kHudFontSize);
    // Anchored at its right edge, so the text grows to the left and stays inside the panel's inset
    // as its length changes.
    timeLabel->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_RIGHT);
    timeLabel->setPosition(timeSize.width - g4::kHudTextInset, timeSize.height / 2);
    timePanel->addChild(timeLabel, 0);

    engine::Sprite* scorePanel = engine::Sprite::create("g4/bgScore.png");
    scorePanel->setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
    scorePanel->setPosition(timePanel->getPositionX() + g4::kHudMargin,
                            timePanel->getPositionY() - timeSize.height);
    addChild(scorePanel, g4::kHudZ);
    scoreLabel = engine::Label::createWithTTF("Score: 100", kFont, g4::kHudFontSize);
    scoreLabel->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_RIGHT);
    // The time panel's height, as the two panels are meant to match.
    scoreLabel->setPosition(scorePanel->getContentSize().width - g4::kHudTextInset, timeSize.height / 2);
    scorePanel->addChild(scoreLabel, g4::kHudZ);

    engine::Menu* menu = engine::Menu::create();
    menu->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    // With the menu at the origin, the button positions below can be worked out directly from the
    // screen size.
    menu->setPosition(0.0f, 0.0f);
    addChild(menu, g4::kHudZ);

    pauseBtn = imageButton("g4/pause.png", "g4/pause.png");
    pauseBtn->setAnchorPoint(engine::Vec2::ANCHOR_TOP_RIGHT);
    pauseBtn->setPosition(screen.width - g4::kHudMargin, screen.height - g4::kHudMargin);
    menu->addChild(pauseBtn);

    engine::Sprite* giftPressed = engine::Sprite::create("common/gift.png");
    giftPressed->setOpacity(g4::kGiftPressedOpacity);
    adsBtn = engine::MenuItemSprite::create(engine::Sprite::create("common/gift.png"), giftPressed);
    adsBtn->setAnchorPoint(engine::Vec2::ANCHOR_TOP_RIGHT);
    adsBtn->setPosition(pauseBtn->getPositionX(),
                        pauseBtn->getPositionY() - pauseBtn->getContentSize().height - g4::kGiftGap);
    adsBtn->setScale(g4::kGiftScale);
    menu->addChild(adsBtn);

    jumpBtn = imageButton("g4/btn1_1.png", "g4/btn1_2.png");
    jumpBtn->setCallback([this](engine::Ref* sender) { onJump(sender); });
    jumpBtn->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_RIGHT);
    jumpBtn->setPosition(screen.width - g4::kHudMargin, g4::kHudMargin);
    menu->addChild(jumpBtn);

    doubleJumpBtn = imageButton("g4/btn2_1.png", "g4/btn2_2.png");
    doubleJumpBtn->setCallback([this](engine::Ref* sender) { onDoubleJump(sender); });
    doubleJumpBtn->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    doubleJumpBtn->setPosition(g4::kHudMargin, g4::kHudMargin);
    menu->addChild(doubleJumpBtn);
}

void G4_MainGameView::initGame() {
    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
    world = G4_Bg::create();
    addChild(world, g4::kWorldZ);
    runner = G4_Character::create();
    runner->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
    runner->setPosition(screen.width / 2, g4::kGroundY);
    world->addChild(runner);
    initGameBtn();
}

void G4_MainGameView::initGameBtn() {}

void G4_MainGameView::onResume() {
    setPlayPaused(false);
    pauseBtn->setEnabled(true);
}

void G4_MainGameView::onPause() {
    setPlayPaused(true);
}

void G4_MainGameView::setPlayPaused(bool frozen) {
    // A fall's recovery is an action of this view, the revive and the hop the runner's: they wait
    // for the game to go on, so no ground is scored under the pause screen.
    if (frozen) {
        pause();
    } else {
        resume();
    }
    // pause() and resume() above act on this view alone; the runner sits below the world and needs
    // its own call.
    PauseTree::setPaused(runner, frozen);
}

bool G4_MainGameView::onStart() {
    onRestart();
    return false;
}

// The thaw comes first because a restart can follow a pause, which would otherwise leave the view
// and the runner frozen. isRunning is not touched here. The logic is reset before the world, since
// resetGame supplies the row that the world shows.
bool G4_MainGameView::onRestart() {
    // A fall still waiting for its recovery would otherwise move the new row and score in it.
    setPlayPaused(false);
    stopActionByTag(kRecoveryTag);
    runner->reset();
    world->reset(G4_GameLogic::getInstance()->resetGame());
    return false;
}

void G4_MainGameView::onEndGame() {
    endGameLayer->setScore(G4_GameLogic::getInstance()->getScore());
}

BasePauseGame* G4_MainGameView::getPauseLayer() {
    return PauseUtil::create(this);
}

bool G4_MainGameView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    const float half = engine::Director::getInstance()->getVisibleSize().width / 2;
    // The comparison is strict: on a screen 480 wide, a touch at x = 240 is a double jump and one
    // at 241 a single jump.
    if (touch->getLocation().x > half) {
        onJump(nullptr);
    } else {
        onDoubleJump(nullptr);
    }
    return true;
}

void G4_MainGameView::onJump(engine::Ref*) {
    advance(1);
}

void G4_MainGameView::onDoubleJump(engine::Ref*) {
    advance(2);
}

void G4_MainGameView::advance(int places) {
    // The order matters: the runner is not asked to jump when input is refused, and a jump it
    // refuses leaves sound, score and row untouched.
    if (!acceptsInput() || !runner->jump()) {
        return;
    }
    if (!isRunning) {
        isRunning = true;
    }
    SoundManager::getInstance()->playSound(places == 1 ? kJumpSound : kDoubleJumpSound);
    G4_GameLogic* logic = G4_GameLogic::getInstance();
    // A false answer means the landing is a fall. There is no early return: the world must still
    // scroll, so that the row on screen keeps step with the logic, which has already moved.
    if (!(places == 1 ? logic->jump() : logic->doubleJump())) {
        die();
    }
    if (places == 1) {
        world->move();
    } else {
        world->move2();
    }
    // One new place for each place passed: a double jump calls move2 once but addGround twice. The
    // logic creates each place and the world shows the same one, so both rows stay equal.
    for (int i = 0; i < places; ++i) {
        world->addGround(logic->addGround());
    }
}

void G4_MainGameView::die() {
    world->die();
    runner->die();
    // Reuses the single recovery action, so at most one recovery is pending at a time.
    ReusedAction::runAfresh(this, recovery.get());
}

// Takes the same steps as a single jump in advance, but without the input check, the runner's hop
// or the sound. The result of logic->jump() is not used, so this step never starts another fall.
void G4_MainGameView::recover() {
    runner->reviveLater();
    G4_GameLogic* logic = G4_GameLogic::getInstance();
    logic->jump();
    world->move();
    world->addGround(logic->addGround());
}

bool G4_MainGameView::isRecovering() const {
    return getActionByTag(kRecoveryTag) != nullptr;
}

void G4_MainGameView::tick(float dt) {
    if (!isRunning) {
        return;
    }
    G4_GameLogic* logic = G4_GameLogic::getInstance();
    // updateTime takes a signed change, so the elapsed time goes in negated.
    logic->updateTime(-dt);
    if (logic->getTime() <= 0.0f) {
        SoundManager::getInstance()->playSound(kTimeUpSound);
        endGame();
    }
    // Also reached on the frame that ends the game, so the readouts are refreshed after endGame.
    updateScore();
}

void G4_MainGameView::updateScore() {
    G4_GameLogic* logic = G4_GameLogic::getInstance();
    scoreLabel->setString(StringUtil::intToString(logic->getScore()));
    // snprintf never writes past the buffer and always terminates it; a time of 20 reads "20.00".
    char time[32];
    std::snprintf(time, sizeof time, "%.2f", static_cast<double>(logic->getTime()));
    timeLabel->setString(time);
}
