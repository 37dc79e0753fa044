#include "gui/h4/mainGame/H4_MainGameView.h"

#include <cstdlib>
#include <string>

#include "app/SoundManager.h"
#include "app/UserVO.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/MoveBy.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/input/Touch.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "gui/base/BaseEndGame.h"
#include "gui/base/PauseUtil.h"
#include "gui/base/ReusedAction.h"
#include "gui/base/TouchListeners.h"
#include "gui/h4/H4_EndGameView.h"
#include "gui/h4/H4_PreGame.h"
#include "gui/h4/mainGame/H4_ActorUtil.h"
#include "gui/h4/mainGame/H4_Bird.h"
#include "gui/h4/mainGame/H4_Char.h"
#include "gui/h4/mainGame/H4_CharManager.h"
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
constexpr int kPatrolTagBase = 4010; // one tag for each kind of patrol
// The most actors of one kind in play at once: a wave every kWaveDistance from a screen above the
// figure to kRetireDepth below it, plus the waves of a bubble, during which nothing leaves play, at
// the scrolling reached after kSpeedUpDistance with a leap. The pools and the lists in play are
// sized for it at the start, so that play allocates nothing.
constexpr float kLongestStay =
    engine::Director::kDesignHeight + h4::kRetireDepth +
    h4::kBubbleTime * (2 * h4::kBaseSpeed + h4::kLeapBoost + h4::kBubbleBoost); // points
constexpr size_t kMostActorsOfAKind = static_cast<size_t>(kLongestStay / h4::kWaveDistance) + 2;

engine::Size visibleSize() {
    return engine::Director::getInstance()->getVisibleSize();
}

void playSound(const std::string& path) {
    SoundManager::getInstance()->playSound(path);
}

bool hits(const std::optional<engine::Rect>& box, const engine::Rect& other) {
    return box && box->intersectsRect(other);
}

/// At once, the horizontal scale scaleX (and a vertical scale of 1).
engine::FiniteTimeAction* face(float scaleX) {
    return engine::ScaleTo::create(0.0f, scaleX, 1.0f);
}

/// For ever: face one way and cross by span, then face the other way and come back.
engine::Action* makeCrossing(float span, float crossTime, float outwardScale) {
    return engine::RepeatForever::create(engine::Sequence::create(
        {face(outwardScale), engine::MoveBy::create(crossTime, engine::Vec2(span, 0.0f)), face(-outwardScale),
         engine::MoveBy::create(crossTime, engine::Vec2(-span, 0.0f))}));
}

constexpr size_t kNoHit = static_cast<size_t>(-1);

/// Walks list in order and returns the index of the first element that hit() says touches the
/// figure. Elements passed over that lie below line are given back and taken out of the list,
/// without skipping the one after them. kNoHit when nothing touches.
template <typename T, typename Hit, typename GiveBack>
size_t scan(std::vector<engine::RefPtr<T>>& list, float line, Hit hit, GiveBack giveBack) {
    for (size_t i = 0; i < list.size();) {
        T* item = list[i].get();
        if (hit(item)) {
            return i;
        }
        if (item->getPositionY() < line) {
            giveBack(item);
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    return kNoHit;
}

template <typename T> void eraseAt(std::vector<engine::RefPtr<T>>& list, size_t index) {
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
}

} // namespace

H4_MainGameView* H4_MainGameView::create() {
    auto* view = new H4_MainGameView();
    return engine::autoreleasedIf(view, view->init());
}

void H4_MainGameView::initData() {
    H4_CharManager* pools = H4_CharManager::getInstance();
    engine::Sprite* end = pools->getBranchEnd();
    const size_t mostPieces =
        kMostActorsOfAKind * static_cast<size_t>(piecesPerBranch(end->getContentSize().width));
    pools->returnBranchEnd(end);
    pools->fill(kMostActorsOfAKind, mostPieces);
    birds.reserve(kMostActorsOfAKind);
    squirrels.reserve(kMostActorsOfAKind);
    archers.reserve(kMostActorsOfAKind);
    balls.reserve(kMostActorsOfAKind);
    cots.reserve(kMostActorsOfAKind);
    branchEnds.reserve(kMostActorsOfAKind * 2);
    branchPieces.reserve(mostPieces);

    initGui();
    initHaiBen();
    initGame();
    // The patrols span the shaft between the walls, so they are made once the walls stand.
    for (size_t kind = 0; kind < kPatrolKinds; ++kind) {
        idlePatrols[kind].reserve(kMostActorsOfAKind);
        while (idlePatrols[kind].size() < kMostActorsOfAKind) {
            idlePatrols[kind].emplace_back(makePatrol(static_cast<Patrol>(kind)));
        }
    }
    makeReusedActions();
    // The figure, the ground, five kinds of actor and the branches, all at their most at once.
    constexpr size_t kActorKinds = 5;
    world->reserveChildren(2 + kActorKinds * kMostActorsOfAKind + branchEnds.capacity() + mostPieces);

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
    const float boardY = screen.height - h4::kHudTopMargin - board.height / 2;
    scoreBoard->setPosition(screen.width * 3 / 4 - h4::kHudBoardShift, boardY);
    addChild(scoreBoard, h4::kHudZ);
    scoreLabel = engine::Label::createWithTTF("Score: 100", kFont, h4::kHudFontSize);
    scoreLabel->setPosition(board.width / 2, board.height / 2);
    scoreBoard->addChild(scoreLabel, h4::kHudZ);

    engine::Sprite* coinBoard = engine::Sprite::create("h4/diem.png");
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
    pauseBtn->setPosition(screen.width - h4::kPauseRightMargin - pauseSize.width / 2,
                          pauseSize.height + h4::kButtonMargin);
    menu->addChild(pauseBtn);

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
    panel->addChild(picture);

    engine::Menu* panelMenu = engine::Menu::create();
    panelMenu->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    panelMenu->setPosition(0.0f, 0.0f);
    picture->addChild(panelMenu);
    okBtn = engine::MenuItemImage::create("h4/btnok.png",
                                          [this](engine::Ref* sender) { onOkBtnClicked(sender); });
    const engine::Size okSize = okBtn->getContentSize();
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

    costLabel = engine::Label::createWithTTF("10", kFont, h4::kPanelCostFontSize);
    costLabel->setPosition(boxSize.width / 2, boxSize.height / 2);
    priceBox->addChild(costLabel, h4::kHudZ);
    engine::Sprite* priceIcon = engine::Sprite::create("h4/xu.png");
    priceIcon->setPosition(h4::kCoinIconX, boxSize.height / 2);
    priceBox->addChild(priceIcon);
}

void H4_MainGameView::initHaiBen() {
    const engine::Size screen = visibleSize();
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
        right->setScaleX(-1.0f);
        right->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_RIGHT);
        right->setPosition(screen.width - h4::kRightWallX, y);
        addChild(right, 0);
        rightWalls.push_back(right);
    }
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
    returnAllActors();
    continueCount = 0;
    ballCount = 1;
    score = 0;
    playTime = 0.0f;
    spawnDistance = 0.0f;
    distance = 0.0f;
    velocity = engine::Vec2(0.0f, h4::kBaseSpeed);
    placeNewCharacter(h4::kCharZ);
    world->addChild(ground);

    panel->setVisible(false);
    isRunning = true;
    return true;
}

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
    character->setPosition(wallWidth + character->getContentSize().width / 2 - h4::kWallInset, h4::kCharY);
}

void H4_MainGameView::onPause() {
    setPlayPaused(true);
    isRunning = false;
}

void H4_MainGameView::onResume() {
    setPlayPaused(false);
    pauseBtn->setEnabled(true);
    // Paused over the continue panel: the panel keeps the place of the pause button.
    pauseBtn->setVisible(!isAskingToContinue());
    isRunning = true;
}

bool H4_MainGameView::isAskingToContinue() const {
    return panel->isVisible();
}

void H4_MainGameView::setPlayPaused(bool paused) {
    // The death fall and the panel that follows it are actions of this view and of the figure: they
    // wait for the game to go on, so the panel never comes up under the pause screen.
    if (paused) {
        pause();
    } else {
        resume();
    }
    setActorsPaused(paused);
}

void H4_MainGameView::setActorsPaused(bool paused) {
    // The sprites inside an actor run their own actions (wings, arrow), so they freeze with it.
    auto apply = [paused](engine::Node* node) {
        if (paused) {
            node->pause();
        } else {
            node->resume();
        }
        for (const auto& child : node->getChildren()) {
            if (paused) {
                child->pause();
            } else {
                child->resume();
            }
        }
    };
    for (const auto& archer : archers) {
        apply(archer.get());
    }
    for (const auto& bird : birds) {
        apply(bird.get());
    }
    for (const auto& squirrel : squirrels) {
        apply(squirrel.get());
    }
    if (character) {
        apply(character);
    }
}

void H4_MainGameView::onEndGame() {
    isRunning = false;
    endGameLayer->setScore(score);
}

BasePauseGame* H4_MainGameView::getPauseLayer() {
    return PauseUtil::create(this);
}

void H4_MainGameView::onFrame(float dt) {
    if (!isRunning) {
        return;
    }
    playTime += dt;
    updateTime();

    ballBtn->setVisible(true);
    ballLabel->setString(StringUtil::intToString(ballCount));

    if (charState != kDead) {
        const float climb = velocity.y * dt;
        for (size_t i = 0; i < leftWalls.size(); ++i) {
            leftWalls[i]->setPositionY(leftWalls[i]->getPositionY() - climb);
            rightWalls[i]->setPositionY(rightWalls[i]->getPositionY() - climb);
        }
        engine::Sprite* lowest = leftWalls[static_cast<size_t>(bottomWall)];
        if (lowest->getPositionY() < -lowest->getContentSize().height) {
            moveGround();
        }

        world->setPositionY(world->getPositionY() - climb);
        spawnDistance += climb;
        distance += climb;
        character->setPosition(character->getPositionX() + velocity.x * dt,
                               character->getPositionY() + climb);
        retireBranches();
    }

    if (spawnDistance >= h4::kWaveDistance) {
        spawnDistance = 0.0f;
        callEmnemy(static_cast<int>(lrand48() % h4::kWaveDraw) + 1);
    }

    if (charState != kInFlight && ballState != kInBubble) {
        velocity.y = h4::kBaseSpeed * (distance / h4::kSpeedUpDistance + 1);
    }

    if (charState == kInFlight) {
        const float screenWidth = visibleSize().width;
        const float halfWidth = character->getContentSize().width / 2;
        if (velocity.x > 0) {
            character->setRotation(0.0f);
            character->setScaleX(1.0f);
            if (character->getPositionX() > screenWidth - wallWidth - halfWidth + h4::kWallInset) {
                charState = kOnRightWall;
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

    if (ballState == kInBubble) {
        if (ballTimer > 0) {
            ballTimer -= dt;
        } else {
            ballState = 0;
            character->setInball(false);
        }
    }

    const std::optional<engine::Rect> box = getCharRect();
    if (ballState != kInBubble) {
        if (testCots(box) || testArcherBodies(box)) {
            return;
        }
        if ((charState == kOnLeftWall || charState == kOnRightWall) && testWallActors(box)) {
            return;
        }
    }
    testBalls(box);
}

float H4_MainGameView::retireLine() const {
    return character->getPositionY() - h4::kRetireDepth;
}

bool H4_MainGameView::testCots(const std::optional<engine::Rect>& box) {
    H4_CharManager* pools = H4_CharManager::getInstance();
    const size_t hit = scan(
        cots, retireLine(),
        [&box](engine::Sprite* cot) {
            // A thin strip along the cot's top edge, reaching a little past it on the left.
            return hits(box, engine::Rect(cot->getPositionX() - h4::kCotStripInset, cot->getPositionY(),
                                          cot->getContentSize().width, h4::kCotStripHeight));
        },
        [pools](engine::Sprite* cot) { pools->returnCot(cot); });
    if (hit == kNoHit) {
        return false;
    }
    playSound(kHitSound);
    showPanelContinue();
    return true;
}

bool H4_MainGameView::testArcherBodies(const std::optional<engine::Rect>& box) {
    for (const auto& archer : archers) {
        if (hits(box, archer->getEmnemyRect())) {
            playSound(kHitSound);
            showPanelContinue();
            return true;
        }
    }
    return false;
}

bool H4_MainGameView::testWallActors(const std::optional<engine::Rect>& box) {
    H4_CharManager* pools = H4_CharManager::getInstance();
    const float line = retireLine();
    const engine::Rect body = character->getCharRect();
    const std::string* sound = nullptr;
    if (scan(
            archers, line, [&body](H4_Emnemy* archer) { return archer->getArrowRect().intersectsRect(body); },
            [pools](H4_Emnemy* archer) { pools->returnEmnemy(archer); }) != kNoHit) {
        sound = &kArrowSound;
    } else if (scan(
                   birds, line, [&box](H4_Bird* bird) { return hits(box, bird->getBirdRect()); },
                   [this](H4_Bird* bird) { giveBackBird(bird); }) != kNoHit ||
               scan(
                   squirrels, line,
                   [&box](H4_Squirrel* squirrel) { return hits(box, squirrel->getSquirrelRect()); },
                   [this](H4_Squirrel* squirrel) { giveBackSquirrel(squirrel); }) != kNoHit) {
        sound = &kHitSound;
    }
    if (!sound) {
        return false;
    }
    playSound(*sound);
    showPanelContinue();
    return true;
}

void H4_MainGameView::testBalls(const std::optional<engine::Rect>& box) {
    H4_CharManager* pools = H4_CharManager::getInstance();
    const size_t hit = scan(
        balls, retireLine(),
        [&box](engine::Sprite* ball) {
            return hits(box, h4::centredBox(ball->getPosition(), ball->getContentSize()));
        },
        [pools](engine::Sprite* ball) { pools->returnBall(ball); });
    if (hit == kNoHit) {
        return;
    }
    playSound(kBallSound);
    pools->returnBall(balls[hit].get());
    eraseAt(balls, hit);
    if (ballCount < h4::kMaxBalls) {
        ++ballCount;
    }
}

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
    score = static_cast<int>(distance) / 10 + static_cast<int>(playTime);
    // The labels skip an unchanged text, so rewriting them every frame costs no layout.
    scoreLabel->setString("Score: " + StringUtil::intToString(score));
    coinLabel->setString("Coin: " + StringUtil::intToString(UserVO::getGold()));
    costLabel->setString(StringUtil::intToString(getContinuePrice()));
}

H4_Char* H4_MainGameView::getCharacter() const {
    return character->getParent() ? character.get() : nullptr;
}

int H4_MainGameView::getContinuePrice() const {
    return continueCount * h4::kContinuePriceStep + h4::kContinueBasePrice;
}

void H4_MainGameView::moveGround() {
    const auto bottom = static_cast<size_t>(bottomWall);
    const auto top = static_cast<size_t>(topWall);
    for (std::vector<engine::Sprite*>* wall : {&leftWalls, &rightWalls}) {
        engine::Sprite* highest = (*wall)[top];
        (*wall)[bottom]->setPositionY(highest->getPositionY() + highest->getContentSize().height);
    }
    topWall = bottomWall;
    bottomWall = (bottomWall + 1) % h4::kWallSegments;
}

void H4_MainGameView::callEmnemy(int r) {
    const float y = character->getPositionY() + visibleSize().height;
    if (r <= h4::kLastBallWave) {
        spawnBall(y);
    } else if (r <= h4::kLastEmptyWave) {
        return;
    } else if (r <= h4::kLastBirdWave) {
        spawnBird(y);
    } else if (r <= h4::kLastSquirrelWave) {
        spawnSquirrel(y);
    } else if (r <= h4::kLastArcherWave) {
        spawnArcher(y);
    } else {
        spawnCot(y);
    }
}

void H4_MainGameView::spawnBall(float y) {
    const float screenWidth = visibleSize().width;
    const long span = static_cast<long>(screenWidth - 2 * wallWidth - h4::kBallLaneMargin);
    const float x = static_cast<float>(lrand48() % span + static_cast<long>(wallWidth + h4::kLaneInset));
    engine::Sprite* ball = H4_CharManager::getInstance()->getBall();
    world->addChild(ball);
    ball->setPosition(x, y);
    balls.emplace_back(ball);
}

void H4_MainGameView::runPatrol(engine::Node* actor, Patrol kind) {
    const auto index = static_cast<size_t>(kind);
    std::vector<engine::RefPtr<engine::Action>>& idle = idlePatrols[index];
    engine::RefPtr<engine::Action> patrol;
    if (idle.empty()) {
        patrol = makePatrol(kind);
    } else {
        patrol = idle.back();
        idle.pop_back();
    }
    actor->runAction(patrol);
}

engine::Action* H4_MainGameView::makePatrol(Patrol kind) const {
    const float span = visibleSize().width - 2 * (wallWidth + h4::kLaneInset);
    engine::Action* patrol = nullptr;
    // A bird is shown unmirrored while it flies left, a squirrel while it runs right.
    switch (kind) {
    case Patrol::BirdFromLeft:
        patrol = makeCrossing(span, h4::kBirdCrossTime, -1.0f);
        break;
    case Patrol::BirdFromRight:
        patrol = makeCrossing(-span, h4::kBirdCrossTime, 1.0f);
        break;
    case Patrol::SquirrelFromLeft:
        patrol = makeCrossing(span, h4::kSquirrelCrossTime, 1.0f);
        break;
    case Patrol::SquirrelFromRight:
        patrol = makeCrossing(-span, h4::kSquirrelCrossTime, -1.0f);
        break;
    }
    patrol->setTag(kPatrolTagBase + static_cast<int>(kind));
    return patrol;
}

void H4_MainGameView::reclaimPatrol(engine::Node* actor) {
    for (size_t index = 0; index < kPatrolKinds; ++index) {
        if (engine::Action* patrol = actor->getActionByTag(kPatrolTagBase + static_cast<int>(index))) {
            idlePatrols[index].emplace_back(patrol);
            return;
        }
    }
}

void H4_MainGameView::placeOnALane(engine::Node* actor, float y, Patrol fromLeft, Patrol fromRight) {
    world->addChild(actor);
    if (lrand48() % 2 == 0) {
        actor->setPosition(wallWidth + h4::kLaneInset, y);
        runPatrol(actor, fromLeft);
    } else {
        actor->setPosition(visibleSize().width - wallWidth - h4::kLaneInset, y);
        runPatrol(actor, fromRight);
    }
}

void H4_MainGameView::spawnBird(float y) {
    H4_Bird* bird = H4_CharManager::getInstance()->getBird();
    placeOnALane(bird, y, Patrol::BirdFromLeft, Patrol::BirdFromRight);
    birds.emplace_back(bird);
}

void H4_MainGameView::spawnSquirrel(float y) {
    H4_Squirrel* squirrel = H4_CharManager::getInstance()->getSquirrel();
    placeOnALane(squirrel, y, Patrol::SquirrelFromLeft, Patrol::SquirrelFromRight);
    squirrels.emplace_back(squirrel);
    addBranch(squirrel->getPositionY() - squirrel->getContentSize().height / 2 - h4::kBranchDrop);
}

void H4_MainGameView::addBranch(float y) {
    H4_CharManager* pools = H4_CharManager::getInstance();
    const float screenWidth = visibleSize().width;

    engine::Sprite* leftEnd = pools->getBranchEnd();
    leftEnd->setScaleX(1.0f);
    leftEnd->setPosition(0.0f, y);
    world->addChild(leftEnd);
    branchEnds.emplace_back(leftEnd);

    const float endWidth = leftEnd->getContentSize().width;
    const int pieces = piecesPerBranch(endWidth);
    for (int i = 0; i < pieces; ++i) {
        engine::Sprite* piece = pools->getBranchPiece();
        piece->setPosition(endWidth + static_cast<float>(i) * piece->getContentSize().width, y);
        world->addChild(piece);
        branchPieces.emplace_back(piece);
    }

    engine::Sprite* rightEnd = pools->getBranchEnd();
    rightEnd->setScaleX(-1.0f);
    rightEnd->setPosition(screenWidth, y);
    world->addChild(rightEnd);
    branchEnds.emplace_back(rightEnd);
}

int H4_MainGameView::piecesPerBranch(float endWidth) const {
    return static_cast<int>((visibleSize().width - 2 * endWidth) / h4::kBranchPieceStep + 1);
}

void H4_MainGameView::retireBranches() {
    H4_CharManager* pools = H4_CharManager::getInstance();
    const float line = retireLine();
    // Branches arrive in rising order, so the ones to retire lead each list.
    auto retire = [line](auto& list, auto giveBack) {
        size_t count = 0;
        while (count < list.size() && list[count]->getPositionY() < line) {
            giveBack(list[count].get());
            ++count;
        }
        list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(count));
    };
    retire(branchEnds, [pools](engine::Sprite* end) { pools->returnBranchEnd(end); });
    retire(branchPieces, [pools](engine::Sprite* piece) { pools->returnBranchPiece(piece); });
}

void H4_MainGameView::giveBackBird(H4_Bird* bird) {
    reclaimPatrol(bird);
    H4_CharManager::getInstance()->returnBird(bird);
}

void H4_MainGameView::giveBackSquirrel(H4_Squirrel* squirrel) {
    reclaimPatrol(squirrel);
    H4_CharManager::getInstance()->returnSquirrel(squirrel);
}

void H4_MainGameView::spawnArcher(float y) {
    H4_Emnemy* archer = H4_CharManager::getInstance()->getEmnemy();
    world->addChild(archer);
    archers.emplace_back(archer);
    archer->setPosition(visibleSize().width - wallWidth + h4::kArcherWallOverlap, y);
    archer->fireArrow();
}

void H4_MainGameView::spawnCot(float y) {
    engine::Sprite* cot = H4_CharManager::getInstance()->getCot();
    world->addChild(cot);
    cot->setPosition(0.0f, y);
    cots.emplace_back(cot);
}

void H4_MainGameView::returnAllActors() {
    H4_CharManager* pools = H4_CharManager::getInstance();
    for (const auto& archer : archers) {
        pools->returnEmnemy(archer.get());
    }
    for (const auto& bird : birds) {
        giveBackBird(bird.get());
    }
    for (const auto& squirrel : squirrels) {
        giveBackSquirrel(squirrel.get());
    }
    for (const auto& cot : cots) {
        pools->returnCot(cot.get());
    }
    for (const auto& ball : balls) {
        pools->returnBall(ball.get());
    }
    for (const auto& end : branchEnds) {
        pools->returnBranchEnd(end.get());
    }
    for (const auto& piece : branchPieces) {
        pools->returnBranchPiece(piece.get());
    }
    archers.clear();
    birds.clear();
    squirrels.clear();
    cots.clear();
    balls.clear();
    branchEnds.clear();
    branchPieces.clear();
}

bool H4_MainGameView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!acceptsInput() || touch->getLocation().y <= h4::kTapMinY) {
        return false;
    }
    if (charState == kOnLeftWall || charState == kOnRightWall) {
        playSound(kLeapSound);
        velocity.x = charState == kOnLeftWall ? h4::kLeapSpeed : -h4::kLeapSpeed;
        velocity.y += h4::kLeapBoost;
        charState = kInFlight;
    }
    return false;
}

void H4_MainGameView::onTouchMoved(engine::Touch*, engine::Event*) {}

void H4_MainGameView::onTouchEnded(engine::Touch*, engine::Event*) {}

void H4_MainGameView::onBallBtnClicked(engine::Ref*) {
    if (!acceptsInput()) {
        return;
    }
    if (ballCount <= 0) {
        if (UserVO::getGold() > h4::kBallPrice) {
            ballCount += 1;
            UserVO::updateGold(-h4::kBallPrice);
        }
    } else if (isRunning && charState != kDead) {
        ballCount -= 1;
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
    endCall = engine::Sequence::create({engine::CallFunc::create([this] { endGame(); })});
}

void H4_MainGameView::showPanelContinue() {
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
    const int price = getContinuePrice();
    if (price >= UserVO::getGold()) {
        panel->setVisible(false);
        doEndGame();
        return;
    }
    returnAllActors();
    continueCount += 1;
    panel->setVisible(false);
    ballCount = 1;
    spawnDistance = 0.0f;
    velocity = engine::Vec2(0.0f, h4::kBaseSpeed);
    placeNewCharacter(0);
    isRunning = true;
    pauseBtn->setVisible(true);
    UserVO::updateGold(-price);
}

void H4_MainGameView::doEndGame() {
    returnAllActors();
    ReusedAction::runUnlessRunning(this, endCall);
}
