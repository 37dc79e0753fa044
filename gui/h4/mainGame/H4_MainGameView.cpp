/*
 * Runs one round of an endless climb in which a figure leaps between two walls, avoids what the
 * waves bring and may pay to go on after its death. While a round runs and the figure lives,
 * onFrame scrolls the world and the walls down, spawns a wave when one is due, sets the next speed
 * and tests for collisions. charState, ballState and velocity link the parts: touches and the ball
 * button change them, and the frame steps act on them. A deadly hit starts an action sequence that
 * drops the figure and opens the continue panel, which leads to doContinue or doEndGame.
 */
#include "gui/h4/mainGame/H4_MainGameView.h"

#include <string>

#include "app/SoundManager.h"
#include "app/UserVO.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/MoveBy.h"
#include "engine/action/Sequence.h"
#include "engine/director/Director.h"
#include "engine/runtime/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "gui/base/BaseEndGame.h"
#include "gui/base/OverlayKit.h"
#include "gui/base/PauseUtil.h"
#include "gui/base/ReusedAction.h"
#include "gui/base/TouchListeners.h"
#include "gui/h4/H4_EndGameView.h"
#include "gui/h4/H4_PreGame.h"
#include "gui/h4/mainGame/H4_Bird.h"
#include "gui/h4/mainGame/H4_Char.h"
#include "gui/h4/mainGame/H4_Constants.h"
#include "gui/h4/mainGame/H4_Emnemy.h"
#include "gui/h4/mainGame/H4_Squirrel.h"
#include "utils/StringUtil.h"

namespace {

constexpr const char* kFont = "fonts/UVNBanhMi.TTF";
// Made once: a path longer than a short string would otherwise be allocated at every effect.
const std::string kHitSound = "h4/pop_1.mp3";
const std::string kArrowSound = "h4/slice_fruit.mp3";
const std::string kBallSound = "h4/victory.wav";
const std::string kLeapSound = "h4/stick_grow_loop.wav";
constexpr const char* kFrameKey = "h4.frame";

engine::Size visibleSize() {
    return engine::Director::getInstance()->getVisibleSize();
}

void playSound(const std::string& path) {
    SoundManager::getInstance()->playSound(path);
}

} // namespace

H4_MainGameView* H4_MainGameView::create() {
    auto* view = new H4_MainGameView();
    return engine::autoreleasedIf(view, view->init());
}

void H4_MainGameView::initData() {
    spawner.fillPools();
    // The order matters: initGui makes the world and initHaiBen measures wallWidth, and setShaft
    // below needs both.
    initGui();
    initHaiBen();
    initGame();
    // The patrols span the shaft between the walls, so they are made once the walls stand.
    spawner.setShaft(world, wallWidth);
    // Makes the figure and the ground, which onRestart uses without a check, so this has to come
    // before the first round.
    makeReusedActions();
    // The figure and the ground besides the waves at their most, so that play allocates nothing.
    world->reserveChildren(2 + spawner.mostInWorld());

    SoundManager::getInstance()->playMusic("h4/bg_country.mp3", true);

    preGameLayer = H4_PreGame::create(this);
    addChild(preGameLayer, h4::kOverlayZ);
    endGameLayer = H4_EndGameView::create(this);
    endGameLayer->setVisible(false);
    addChild(endGameLayer, h4::kOverlayZ);

    schedule([this](float dt) { onFrame(dt); }, kFrameKey);

    TouchListeners::attach(this, &H4_MainGameView::onTouchBegan, &H4_MainGameView::onTouchMoved,
                           &H4_MainGameView::onTouchEnded);
}

void H4_MainGameView::initGui() {
    const engine::Size screen = visibleSize();

    engine::Sprite* scoreBoard = engine::Sprite::create("h4/diem.png");
    const engine::Size board = scoreBoard->getContentSize();
    // The two boards stand a half screen less 40 points apart: on phones narrower than 640 points
    // they would overlap, so there both shrink to keep a gap between them.
    const float boardScale =
        OverlayKit::fitScale(board.width, screen.width / 2 - 2 * h4::kHudBoardShift - h4::kHudBoardGap);
    // The scaled height counts, so that the top edge stays 10 points below the screen's top: a
    // board 60 points high at scale 0.5 has its centre 25 points down.
    const float boardY = screen.height - h4::kHudTopMargin - board.height * boardScale / 2;
    scoreBoard->setScale(boardScale);
    // On a screen 480 points wide the centres come to 340 here and 140 for the coin board, 200
    // apart, which leaves 190 for a board and 10 for the gap.
    scoreBoard->setPosition(screen.width * 3 / 4 - h4::kHudBoardShift, boardY);
    addChild(scoreBoard, h4::kHudZ);
    scoreLabel = engine::Label::createWithTTF("Score: 100", kFont, h4::kHudFontSize);
    scoreLabel->setPosition(board.width / 2, board.height / 2);
    scoreBoard->addChild(scoreLabel, h4::kHudZ);

    engine::Sprite* coinBoard = engine::Sprite::create("h4/diem.png");
    coinBoard->setScale(boardScale);
    coinBoard->setPosition(screen.width / 4 + h4::kHudBoardShift, boardY);
    addChild(coinBoard, h4::kHudZ);
    engine::Sprite* coinIcon = engine::Sprite::create("h4/bigxu.png");
    coinIcon->setPosition(h4::kCoinIconX, board.height / 2);
    coinBoard->addChild(coinIcon, h4::kHudZ);
    coinLabel = engine::Label::createWithTTF("Coin: ", kFont, h4::kHudFontSize);
    coinLabel->setPosition(board.width / 2, board.height / 2);
    coinBoard->addChild(coinLabel, h4::kHudZ);

    engine::Menu* menu = engine::Menu::create();
    menu->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    menu->setPosition(0.0f, 0.0f);
    addChild(menu, h4::kHudZ);
    pauseBtn = engine::MenuItemSprite::create(engine::Sprite::create("h4/pause.png"),
                                              engine::Sprite::create("h4/pause.png"));
    const engine::Size pauseSize = pauseBtn->getContentSize();
    pauseBtn->setAnchorPoint(engine::Vec2::ANCHOR_TOP_RIGHT);
    // The anchor is the top right corner, so the bottom edge lies 50 points above the screen's,
    // and the right edge half a button's width plus 10 points in from the side.
    pauseBtn->setPosition(screen.width - h4::kPauseRightMargin - pauseSize.width / 2,
                          pauseSize.height + h4::kButtonMargin);
    menu->addChild(pauseBtn);

    // Holds the figure and what it climbs past, so that climb can move them down as one. The walls
    // are children of the view instead and are moved segment by segment.
    world = engine::Layer::create();
    world->setOpacity(0);
    world->setPosition(0.0f, 0.0f);
    addChild(world, h4::kWorldZ);

    engine::Sprite* background = engine::Sprite::create("h4/bg0.png");
    background->setPosition(screen.width / 2, screen.height / 2);
    addChild(background, 0);

    panel = engine::Layer::create();
    panel->setOpacity(0);
    panel->setPosition(0.0f, 0.0f);
    panel->setVisible(false);
    addChild(panel, h4::kHudZ);

    engine::Sprite* picture = engine::Sprite::create("h4/gui.png");
    const engine::Size pictureSize = picture->getContentSize();
    picture->setPosition(screen.width / 2, screen.height / 2);
    // Wider than the narrow phones: there the whole panel shrinks, so its close button stays in reach.
    picture->setScale(OverlayKit::fitScale(pictureSize.width, screen.width - 2 * h4::kPanelMargin));
    panel->addChild(picture);

    engine::Menu* panelMenu = engine::Menu::create();
    panelMenu->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    panelMenu->setPosition(0.0f, 0.0f);
    picture->addChild(panelMenu);
    okBtn = engine::MenuItemImage::create("h4/btnok.png",
                                          [this](engine::Ref* sender) { onOkBtnClicked(sender); });
    const engine::Size okSize = okBtn->getContentSize();
    // The menu lies at the picture's origin, so the buttons and the price box are all placed in
    // the picture's own points and scale with it.
    okBtn->setPosition(pictureSize.width / 2 + h4::kOkButtonShift,
                       pictureSize.height / 4 - okSize.height / 2);
    panelMenu->addChild(okBtn);
    closeBtn = engine::MenuItemImage::create("h4/btnX.png",
                                             [this](engine::Ref* sender) { onCloseBtnClicked(sender); });
    const engine::Size closeSize = closeBtn->getContentSize();
    closeBtn->setPosition(pictureSize.width - closeSize.width / 2, pictureSize.height - closeSize.height / 2);
    panelMenu->addChild(closeBtn);

    engine::Sprite* priceBox = engine::Sprite::create("h4/otien.png");
    const engine::Size boxSize = priceBox->getContentSize();
    priceBox->setPosition(okBtn->getPositionX(), okBtn->getPositionY() + 2 * boxSize.height);
    picture->addChild(priceBox);

    engine::Label* question =
        engine::Label::createWithTTF("Are you want to continue with coin", kFont, h4::kPanelQuestionFontSize,
                                     engine::Size(h4::kQuestionWidth, h4::kQuestionHeight));
    question->setTextColor(engine::Color4B{0, 0, 0, 255});
    question->setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
    question->setPosition(h4::kQuestionX, h4::kQuestionY);
    picture->addChild(question);

    // Only a start value: updateTime writes the current price in every frame of a round, so it is
    // up to date when the panel opens.
    costLabel = engine::Label::createWithTTF("10", kFont, h4::kPanelCostFontSize);
    costLabel->setPosition(boxSize.width / 2, boxSize.height / 2);
    priceBox->addChild(costLabel, h4::kHudZ);
    engine::Sprite* priceIcon = engine::Sprite::create("h4/xu.png");
    priceIcon->setPosition(h4::kCoinIconX, boxSize.height / 2);
    priceBox->addChild(priceIcon);
}

void H4_MainGameView::initHaiBen() {
    const engine::Size screen = visibleSize();
    // Indices into both wall lists, which form a ring: moveGround advances them as the lowest pair
    // becomes the highest.
    bottomWall = 0;
    topWall = h4::kWallSegments - 1;
    leftWalls.clear();
    rightWalls.clear();
    for (int i = 0; i < h4::kWallSegments; ++i) {
        engine::Sprite* left = engine::Sprite::create("h4/line.png");
        const float y = static_cast<float>(i) * left->getContentSize().height;
        left->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
        left->setPosition(0.0f, y);
        addChild(left, 0);
        leftWalls.push_back(left);

        engine::Sprite* right = engine::Sprite::create("h4/line.png");
        // Mirrored about its right anchor, the segment spreads to the right from its position, so
        // its inner side stands 64 points from the screen's edge.
        right->setScaleX(-1.0f);
        right->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_RIGHT);
        right->setPosition(screen.width - h4::kRightWallX, y);
        addChild(right, 0);
        rightWalls.push_back(right);
    }
    // All segments use the same picture, so one width serves both walls in the landing tests and
    // the start position.
    wallWidth = leftWalls.front()->getContentSize().width;
}

void H4_MainGameView::initGame() {
    initGameBtn();
}

void H4_MainGameView::initGameBtn() {
    engine::Menu* menu = engine::Menu::create();
    menu->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    menu->setPosition(0.0f, 0.0f);
    addChild(menu, h4::kBallBtnZ);
    ballBtn = engine::MenuItemImage::create("h4/v_small.png",
                                            [this](engine::Ref* sender) { onBallBtnClicked(sender); });
    const engine::Size size = ballBtn->getContentSize();
    ballBtn->setPosition(size.width / 2 + h4::kButtonMargin, size.height / 2 + h4::kButtonMargin);
    menu->addChild(ballBtn);
    ballLabel = engine::Label::createWithTTF(StringUtil::intToString(ballCount), kFont, h4::kHudFontSize);
    ballLabel->setPosition(size.width / 2, size.height / 2);
    ballBtn->addChild(ballLabel);
}

bool H4_MainGameView::onStart() {
    onRestart();
    return true;
}

bool H4_MainGameView::onRestart() {
    // A restart from the pause screen during the fall must not bring up the panel in the new game,
    // nor a close pressed just before end it; and what the pause froze goes back to the pools live.
    stopAllActions();
    setPlayPaused(false);
    // Before placeNewCharacter, which would take the actors out of the world without handing them
    // back to their pools.
    spawner.returnAll();
    continueCount = 0;
    ballCount = 1;
    score = 0;
    playTime = 0.0f;
    spawnDistance = 0.0f;
    distance = 0.0f;
    velocity = engine::Vec2(0.0f, h4::kBaseSpeed);
    placeNewCharacter(h4::kCharZ);
    // placeNewCharacter has just removed the ground with everything else. A restart puts it back;
    // doContinue goes on without it.
    world->addChild(ground);

    panel->setVisible(false);
    return true;
}

// Empties the world, sets it back to height 0 and puts the figure on the left wall. Distance,
// score and velocity are left to the caller, which is how a continue keeps the first two.
void H4_MainGameView::placeNewCharacter(int zOrder) {
    world->setPosition(0.0f, 0.0f);
    // One by one from the back, with clean-up: the world keeps the capacity of its child list, so
    // the next climb adds its actors without allocating.
    while (world->getChildrenCount() > 0) {
        world->removeChild(world->getChildren().back().get());
    }
    // The one figure comes back looking new, so a restart or a continue makes no nodes.
    character->revive();
    world->addChild(character, zOrder);
    charState = kOnLeftWall;
    ballState = 0;
    character->setScaleX(-1.0f);
    character->setRotation(h4::kLeftWallRotation);
    // Exactly on the limit where flyTowardsAWall ends a leap to the left: with a wall of 64 points
    // and a figure 80 wide, 64 + 40 - 10 = 94.
    character->setPosition(wallWidth + character->getContentSize().width / 2 - h4::kWallInset, h4::kCharY);
}

void H4_MainGameView::onPause() {
    setPlayPaused(true);
}

void H4_MainGameView::onResume() {
    setPlayPaused(false);
    pauseBtn->setEnabled(true);
    // Paused over the continue panel: the panel keeps the place of the pause button.
    pauseBtn->setVisible(!isAskingToContinue());
}

bool H4_MainGameView::isAskingToContinue() const {
    return panel->isVisible();
}

void H4_MainGameView::declineToContinue() {
    if (isAskingToContinue()) {
        onCloseBtnClicked(closeBtn);
    }
}

void H4_MainGameView::setPlayPaused(bool frozen) {
    // The death fall and the panel that follows it are actions of this view and of the figure: they
    // wait for the game to go on, so the panel never comes up under the pause screen.
    if (frozen) {
        pause();
    } else {
        resume();
    }
    setActorsPaused(frozen);
}

// Reaches the archers, birds and squirrels in play and the figure, each with its direct children
// but nothing deeper.
void H4_MainGameView::setActorsPaused(bool frozen) {
    // The sprites inside an actor run their own actions (wings, arrow), so they freeze with it.
    auto apply = [frozen](engine::Node* node) {
        if (frozen) {
            node->pause();
        } else {
            node->resume();
        }
        for (const auto& child : node->getChildren()) {
            if (frozen) {
                child->pause();
            } else {
                child->resume();
            }
        }
    };
    const H4_WaveSpawner::InPlay& actors = spawner.inPlay();
    for (const auto& archer : actors.archers) {
        apply(archer.get());
    }
    for (const auto& bird : actors.birds) {
        apply(bird.get());
    }
    for (const auto& squirrel : actors.squirrels) {
        apply(squirrel.get());
    }
    // Null until makeReusedActions has run.
    if (character) {
        apply(character);
    }
}

void H4_MainGameView::onEndGame() {
    endGameLayer->setScore(score);
}

BasePauseGame* H4_MainGameView::getPauseLayer() {
    return PauseUtil::create(this);
}

// The order of the steps counts. The speed set here is used by the next frame's climb, the score
// shown is that of the distance before this climb, and the collisions come last so that they see
// the figure where this frame has put it.
void H4_MainGameView::onFrame(float dt) {
    if (!isRunning) {
        return;
    }
    playTime += dt;
    updateTime();
    showBallsInHand();
    // This test is what holds a dead figure's climb, since setClimbingSpeed can give velocity.y a
    // value again after the death has set it to 0.
    if (charState != kDead) {
        climb(dt);
    }
    spawnWaveWhenDue();
    setClimbingSpeed();
    if (charState == kInFlight) {
        flyTowardsAWall();
    }
    if (ballState == kInBubble) {
        wearOffBubble(dt);
    }
    testCollisions();
}

void H4_MainGameView::showBallsInHand() {
    ballBtn->setVisible(true);
    ballLabel->setString(StringUtil::intToString(ballCount));
}

// The world and the walls go down by the step and the figure goes up by the same step inside the
// world, so its height on the screen stays at 200 points. At 300 points per second, a frame of
// 1/60 second climbs 5 points.
void H4_MainGameView::climb(float dt) {
    const float climbed = velocity.y * dt;
    for (size_t i = 0; i < leftWalls.size(); ++i) {
        leftWalls[i]->setPositionY(leftWalls[i]->getPositionY() - climbed);
        rightWalls[i]->setPositionY(rightWalls[i]->getPositionY() - climbed);
    }
    engine::Sprite* lowest = leftWalls[static_cast<size_t>(bottomWall)];
    // Anchored at its bottom, a segment is out of sight once it lies more than its own height
    // below 0. At most one pair moves up per frame, so a step must stay shorter than a segment for
    // the walls to keep up.
    if (lowest->getPositionY() < -lowest->getContentSize().height) {
        moveGround();
    }

    world->setPositionY(world->getPositionY() - climbed);
    // Starts over at every wave, while distance runs on through the round, continues included, and
    // feeds the score and the speed.
    spawnDistance += climbed;
    distance += climbed;
    character->setPosition(character->getPositionX() + velocity.x * dt, character->getPositionY() + climbed);
    // Last, because the line follows the figure's new height.
    spawner.retireBranches(retireLine());
}

void H4_MainGameView::spawnWaveWhenDue() {
    if (spawnDistance >= h4::kWaveDistance) {
        // What was climbed beyond 400 points is dropped: a wave that comes at 404 still leaves the
        // next one a full 400 points away.
        spawnDistance = 0.0f;
        callEmnemy(H4_WaveSpawner::drawWave());
    }
}

void H4_MainGameView::setClimbingSpeed() {
    // The boosts of a leap and a bubble are added straight to velocity.y, so it must not be
    // recomputed while either lasts; the first frame free of both drops them. After 25000 points
    // the speed is 300 * 1.5 = 450 points per second.
    if (charState != kInFlight && ballState != kInBubble) {
        velocity.y = h4::kBaseSpeed * (distance / h4::kSpeedUpDistance + 1);
    }
}

void H4_MainGameView::flyTowardsAWall() {
    const float screenWidth = visibleSize().width;
    const float halfWidth = character->getContentSize().width / 2;
    // Only the wall ahead is tested; otherwise the wall just left could catch the figure again at
    // take-off.
    if (velocity.x > 0) {
        character->setRotation(0.0f);
        character->setScaleX(1.0f);
        // With a screen of 480 points, a wall of 64 and a figure 80 wide, the landing comes beyond
        // 480 - 64 - 40 + 10 = 386. The position is not set back, so the figure can sink in by up
        // to one step more, about 12 points at 60 frames per second.
        if (character->getPositionX() > screenWidth - wallWidth - halfWidth + h4::kWallInset) {
            charState = kOnRightWall;
            // Otherwise climb would go on carrying the figure sideways into the wall.
            velocity.x = 0.0f;
            character->setRotation(h4::kRightWallRotation);
            character->setScaleX(1.0f);
        }
    }
    if (velocity.x < 0) {
        character->setRotation(0.0f);
        character->setScaleX(-1.0f);
        if (character->getPositionX() < wallWidth + halfWidth - h4::kWallInset) {
            charState = kOnLeftWall;
            velocity.x = 0.0f;
            character->setRotation(h4::kLeftWallRotation);
            character->setScaleX(-1.0f);
        }
    }
}

// The bubble ends on the first frame that finds the timer used up, not on the one that uses it up.
// Deadly hits count again in that same frame, as testCollisions runs later, while the boost goes
// in the next frame at the earliest.
void H4_MainGameView::wearOffBubble(float dt) {
    if (ballTimer > 0) {
        ballTimer -= dt;
    } else {
        ballState = 0;
        character->setInball(false);
    }
}

void H4_MainGameView::testCollisions() {
    const H4_Collisions::Figure figure{getCharRect(), character->getCharRect(),
                                       charState == kOnLeftWall || charState == kOnRightWall, retireLine()};
    // In the bubble nothing kills the figure, though balls can still be collected. The walks of
    // findDeadlyHit, which also give back things far below, are left out for that time too.
    if (ballState != kInBubble) {
        const H4_Collisions::Hit hit = collisions.findDeadlyHit(figure);
        if (hit != H4_Collisions::Hit::Nothing) {
            playSound(hit == H4_Collisions::Hit::Arrow ? kArrowSound : kHitSound);
            showPanelContinue();
            // A ball touched in the frame of a deadly hit is not taken.
            return;
        }
    }
    if (collisions.takeBall(figure)) {
        playSound(kBallSound);
        // With three in hand a further ball still leaves play with its sound, but adds nothing.
        if (ballCount < h4::kMaxBalls) {
            ++ballCount;
        }
    }
}

float H4_MainGameView::retireLine() const {
    // In the world's points. As the figure stands 200 points up the screen, the line lies 300
    // points below the bottom edge.
    return character->getPositionY() - h4::kRetireDepth;
}

// Without a box nothing touches, and a dead figure does not count as clinging either, so the fall
// cannot bring a second hit.
std::optional<engine::Rect> H4_MainGameView::getCharRect() const {
    switch (charState) {
    case kOnLeftWall:
        return character->getLeftRect();
    case kOnRightWall:
        return character->getRightRect();
    case kInFlight:
        if (velocity.x > 0) {
            return character->getCharRectOnJumpR();
        }
        if (velocity.x < 0) {
            return character->getCharRectOnJumpL();
        }
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

void H4_MainGameView::updateTime() {
    // Each part is cut to a whole number on its own: 1239 points and 7.9 seconds give 123 + 7 =
    // 130. The clock also runs during the death fall, until the panel stops the round.
    score = static_cast<int>(distance) / 10 + static_cast<int>(playTime);
    // The labels skip an unchanged text, so rewriting them every frame costs no layout.
    scoreLabel->setString("Score: " + StringUtil::intToString(score));
    coinLabel->setString("Coin: " + StringUtil::intToString(UserVO::getGold()));
    costLabel->setString(StringUtil::intToString(getContinuePrice()));
}

H4_Char* H4_MainGameView::getCharacter() const {
    // Null while the figure is outside the world, as before the first restart.
    return character->getParent() ? character.get() : nullptr;
}

int H4_MainGameView::getContinuePrice() const {
    // The continues of one round cost 10, 15, 20 coins and so on.
    return continueCount * h4::kContinuePriceStep + h4::kContinueBasePrice;
}

// Sets the lowest pair on top of the highest and turns the ring: at first pair 0 goes above pair
// 12, then topWall is 0 and bottomWall 1. climb moves all segments before the call, so the height
// read here is current and no gap opens.
void H4_MainGameView::moveGround() {
    const auto bottom = static_cast<size_t>(bottomWall);
    const auto top = static_cast<size_t>(topWall);
    for (std::vector<engine::Sprite*>* wall : {&leftWalls, &rightWalls}) {
        engine::Sprite* highest = (*wall)[top];
        (*wall)[bottom]->setPositionY(highest->getPositionY() + highest->getContentSize().height);
    }
    // Has to come before bottomWall moves on, as its old value names the new top.
    topWall = bottomWall;
    bottomWall = (bottomWall + 1) % h4::kWallSegments;
}

void H4_MainGameView::callEmnemy(int r) {
    // One screen height above the figure, which stands 200 points up, is 200 points beyond the top
    // edge.
    spawner.spawn(r, character->getPositionY() + visibleSize().height);
}

bool H4_MainGameView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!acceptsInput() || touch->getLocation().y <= h4::kTapMinY) {
        return false;
    }
    if (charState == kOnLeftWall || charState == kOnRightWall) {
        playSound(kLeapSound);
        // Read from charState before that turns to kInFlight. A tap in flight or after the death
        // does not get here, so a leap cannot be turned in the air.
        velocity.x = charState == kOnLeftWall ? h4::kLeapSpeed : -h4::kLeapSpeed;
        velocity.y += h4::kLeapBoost;
        charState = kInFlight;
    }
    return false;
}

void H4_MainGameView::onTouchMoved(engine::Touch*, engine::Event*) {}

void H4_MainGameView::onTouchEnded(engine::Touch*, engine::Event*) {}

void H4_MainGameView::onBallBtnClicked(engine::Ref*) {
    // With no ball in hand the button buys one while the figure is dead and while the continue
    // panel is up, too; a ball in hand is used only in play.
    if (!isRoundInPlay()) {
        return;
    }
    if (ballCount <= 0) {
        // The price must be exceeded: with exactly 3 coins nothing is bought. A press that buys
        // only puts the ball in hand; using it takes another press.
        if (UserVO::getGold() > h4::kBallPrice) {
            ballCount += 1;
            UserVO::updateGold(-h4::kBallPrice);
        }
    } else if (acceptsInput() && isRunning && charState != kDead) {
        ballCount -= 1;
        // A second ball during a bubble sets the timer back to the full 5 seconds but does not
        // raise the speed again.
        ballTimer = h4::kBubbleTime;
        if (ballState != kInBubble) {
            ballState = kInBubble;
            velocity.y += h4::kBubbleBoost;
        }
        character->setInball(true);
    }
}

void H4_MainGameView::makeReusedActions() {
    character = H4_Char::create();
    ground = engine::Sprite::create("h4/bg1.png");
    ground->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
    ground->setPosition(visibleSize().width / 2, 0.0f);

    deathDrop = engine::MoveBy::create(h4::kDeathDropTime, engine::Vec2(0.0f, -h4::kDeathDrop));
    // Runs on this view, while the drop runs on the figure. kDead stops the climb, so the world
    // stands still and the drop of 500 points takes the figure from 200 points up the screen to
    // 300 below it. The panel waits 2 seconds, by which time the drop of 1.5 is over.
    deathSequence = engine::Sequence::create({engine::CallFunc::create([this] {
                                                  character->setDie();
                                                  character->setScaleX(1.0f);
                                                  character->setSkewY(h4::kDeathSkewY);
                                                  charState = kDead;
                                                  velocity.y = 0.0f;
                                                  character->runAction(deathDrop);
                                              }),
                                              engine::DelayTime::create(h4::kPanelDelay),
                                              engine::CallFunc::create([this] {
                                                  panel->setVisible(true);
                                                  isRunning = false;
                                                  pauseBtn->setVisible(false);
                                              })});
    // Ending through an action rather than inside the click lets the stopAllActions of onRestart
    // still cancel it.
    endCall = engine::Sequence::create(engine::CallFunc::create([this] { endGame(); }));
}

void H4_MainGameView::showPanelContinue() {
    // A hit may be found again before the first step has set kDead, and that must not start the
    // sequence over.
    ReusedAction::runUnlessRunning(this, deathSequence);
}

void H4_MainGameView::onOkBtnClicked(engine::Ref*) {
    panel->setVisible(false);
    doContinue();
}

void H4_MainGameView::onCloseBtnClicked(engine::Ref*) {
    panel->setVisible(false);
    doEndGame();
}

void H4_MainGameView::doContinue() {
    // Taken before continueCount goes up; read later it would be the next price, 15 instead of 10
    // at the first continue.
    const int price = getContinuePrice();
    // At least one coin has to remain: with 10 coins a first continue ends the game, with 11 it
    // goes through.
    if (price >= UserVO::getGold()) {
        panel->setVisible(false);
        doEndGame();
        return;
    }
    spawner.returnAll();
    continueCount += 1;
    panel->setVisible(false);
    ballCount = 1;
    spawnDistance = 0.0f;
    // The distance stays, so this speed holds only until setClimbingSpeed works it out from the
    // distance in the next frame.
    velocity = engine::Vec2(0.0f, h4::kBaseSpeed);
    // Also takes charState out of kDead and clears the bubble, so it comes before the frames run
    // again.
    placeNewCharacter(0);
    isRunning = true;
    pauseBtn->setVisible(true);
    UserVO::updateGold(-price);
}

void H4_MainGameView::doEndGame() {
    spawner.returnAll();
    ReusedAction::runUnlessRunning(this, endCall);
}
