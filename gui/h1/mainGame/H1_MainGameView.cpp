#include "gui/h1/mainGame/H1_MainGameView.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "app/SoundManager.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/MoveBy.h"
#include "engine/action/MoveTo.h"
#include "engine/action/RotateBy.h"
#include "engine/action/Sequence.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "gui/base/BaseEndGame.h"
#include "gui/base/PauseTree.h"
#include "gui/base/PauseUtil.h"
#include "gui/base/ReusedAction.h"
#include "gui/base/TouchListeners.h"
#include "gui/h1/H1_EndGameView.h"
#include "gui/h1/H1_PreGame.h"
#include "gui/h1/mainGame/H1_Bg.h"
#include "gui/h1/mainGame/H1_Character.h"
#include "gui/h1/mainGame/H1_Constants.h"
#include "gui/h1/mainGame/H1_Ground.h"
#include "utils/StringUtil.h"

namespace {

constexpr const char* kFont = "fonts/UVNBanhMi.TTF";
constexpr const char* kFrameKey = "h1.frame";
const std::string kGrowSound = "h1/sound/stick_grow_loop.wav";
const std::string kFallSound = "h1/sound/fall.wav";
const std::string kVictorySound = "h1/sound/victory.wav";
const std::string kDeadSound = "h1/sound/dead.wav";
// Also the mark by which retire() and dropPassedPieces() tell a stick from other sprites, so no
// other sprite put into the world may use this picture.
const std::string kStickImage = "h1/stick.png";
// The most platforms of one size (and sticks) in the world at once: the current one, the next, and
// those passed but not yet wholly off the left of the screen, which lies kRunnerScreenX behind the
// runner; platforms stand at least kMinGap plus the narrowest width apart.
constexpr int kMostPlatformsOfASize =
    static_cast<int>(h1::kRunnerScreenX / (h1::kMinGap + h1::kEndColumnWidth)) + 3;

engine::Size visibleSize() {
    return engine::Director::getInstance()->getVisibleSize();
}

void playSound(const std::string& path) {
    SoundManager::getInstance()->playSound(path);
}

} // namespace

H1_MainGameView* H1_MainGameView::create() {
    auto* view = new H1_MainGameView();
    return engine::autoreleasedIf(view, view->init());
}

// The order matters: initGui() makes the world layer that onRestart() fills, and
// makeReusedActions() must have made the runner, the background and the pools before onStart() or
// onRestart() is called.
void H1_MainGameView::initData() {
    initGui();
    initGame();
    makeReusedActions();

    SoundManager::getInstance()->playMusic("h1/sound/bg_sea.mp3", true);

    preGameLayer = H1_PreGame::create(this);
    addChild(preGameLayer, h1::kOverlayZ);
    endGameLayer = H1_EndGameView::create(this);
    endGameLayer->setVisible(false);
    addChild(endGameLayer, h1::kOverlayZ);

    schedule([this](float dt) { onFrame(dt); }, kFrameKey);

    // A finger taken away by the system (the window losing focus) lets go of the stick like a lift;
    // otherwise the stick would grow on with no touch left to end it.
    TouchListeners::attach(this, &H1_MainGameView::onTouchBegan, &H1_MainGameView::onTouchMoved,
                           &H1_MainGameView::onTouchEnded, &H1_MainGameView::onTouchEnded);
}

void H1_MainGameView::initGui() {
    const engine::Size screen = visibleSize();

    engine::Sprite* scoreBoard = engine::Sprite::create("h1/o diem.png");
    const engine::Size board = scoreBoard->getContentSize();
    scoreBoard->setPosition(board.width / 2 + h1::kHudMargin,
                            screen.height - h1::kHudMargin - board.height / 2);
    addChild(scoreBoard, h1::kHudZ);
    scoreLabel = engine::Label::createWithTTF("Score: 100", kFont, h1::kHudFontSize);
    scoreLabel->setPosition(board.width / 2, board.height / 2);
    scoreBoard->addChild(scoreLabel, h1::kScoreLabelZ);

    engine::Menu* menu = engine::Menu::create();
    menu->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    menu->setPosition(0.0f, 0.0f);
    addChild(menu, h1::kHudZ);

    pauseBtn = engine::MenuItemSprite::create(engine::Sprite::create("h1/btnPause.png"),
                                              engine::Sprite::create("h1/btnPause.png"));
    pauseBtn->setAnchorPoint(engine::Vec2::ANCHOR_TOP_RIGHT);
    pauseBtn->setPosition(screen.width - h1::kHudMargin, screen.height - h1::kHudMargin);
    menu->addChild(pauseBtn);

    engine::Sprite* giftPressed = engine::Sprite::create("common/gift.png");
    giftPressed->setOpacity(h1::kPressedOpacity);
    adsBtn = engine::MenuItemSprite::create(engine::Sprite::create("common/gift.png"), giftPressed);
    adsBtn->setScale(h1::kAdsScale);
    adsBtn->setAnchorPoint(engine::Vec2::ANCHOR_TOP_RIGHT);
    // Both buttons hang from their top-right corners, so sharing the x aligns their right edges,
    // and the y is the pause button's top less its height and a 5-point gap.
    adsBtn->setPosition(pauseBtn->getPositionX(),
                        pauseBtn->getPositionY() - pauseBtn->getContentSize().height - h1::kAdsGap);
    menu->addChild(adsBtn);

    world = engine::Layer::create();
    world->setOpacity(0);
    world->setPosition(0.0f, 0.0f);
    addChild(world, h1::kWorldZ);

    // Added after the world but drawn behind it, because its z-order is 0 and the world's is 1.
    engine::Sprite* picture = engine::Sprite::create("h1/bg 0.png");
    picture->setPosition(screen.width / 2, screen.height / 2);
    addChild(picture, h1::kBackgroundPictureZ);
}

void H1_MainGameView::initGame() {
    playState = kReady;
    initGameBtn();
}

void H1_MainGameView::initGameBtn() {}

bool H1_MainGameView::onStart() {
    onRestart();
    return false;
}

bool H1_MainGameView::onRestart() {
    score = 0;
    // A restart from the pause screen may come in the middle of the shake, with the world frozen.
    world->stopAllActions();
    setWorldPaused(false);
    world->setPosition(0.0f, 0.0f);
    // One by one, so that the platforms and the sticks go back to their pools.
    while (world->getChildrenCount() > 0) {
        retire(world->getChildren().back().get());
    }
    // The old stick is back in its pool and may be handed out again, so nothing may go on using it
    // through this field.
    stick = nullptr;
    playState = kReady;

    currentGround = takeGround(h1::kFirstGroundColumns);
    currentGround->setPosition(h1::kGroundX, h1::kGroundY);
    world->addChild(currentGround, h1::kActorZ);
    // Goes into targetRect, not standRect: when the first slide ends, arrive() moves targetRect
    // into standRect, which makes this platform the stand and the new one the target.
    targetRect = currentGround->getGroundRect();

    character->reset();
    character->setPosition(currentGround->getPositionX() - h1::kRunnerInset, currentGround->getPositionY());
    world->addChild(character, h1::kActorZ);

    // The runner stands at 100 - 30 = 70 in the world, so the world moves to 100 - 70 = 30 and the
    // runner appears at 100 on the screen.
    world->setPosition(h1::kRunnerScreenX - character->getPositionX(), 0.0f);

    initNextGround();

    background->rewind();
    // The loop above took the background out with everything else, so each game adds it again; the
    // background field keeps it alive in between, as the character field does for the runner.
    world->addChild(background);
    return false;
}

void H1_MainGameView::makeReusedActions() {
    character = H1_Character::create();
    background = H1_Bg::create();
    // Four of each size: 100 / (30 + 36) is about 1.5, cut to 1, plus 3. Should a pool still run
    // dry, takeGround() makes another.
    for (int columns = 1; columns <= h1::kMaxGroundColumns; ++columns) {
        for (int i = 0; i < kMostPlatformsOfASize; ++i) {
            idleGrounds[static_cast<size_t>(columns - 1)].push_back(H1_Ground::create(columns));
        }
    }
    // One is enough, since only onRestart() takes this size, after it has retired the platforms of
    // the game before. The test skips this step if the first platform's size is already among
    // those filled above.
    if (idleGrounds[h1::kFirstGroundColumns - 1].empty()) {
        idleGrounds[h1::kFirstGroundColumns - 1].push_back(H1_Ground::create(h1::kFirstGroundColumns));
    }
    for (int i = 0; i < kMostPlatformsOfASize; ++i) {
        idleSticks.push_back(engine::Sprite::create(kStickImage));
    }

    // Kept in a field of its own besides the sequence, so that initNextGround() can give it a new
    // destination before each run.
    slideMove = engine::MoveTo::create(h1::kSlideTime, engine::Vec2::ZERO);
    slide = engine::Sequence::create(slideMove, engine::CallFunc::create([this] { arrive(); }));
    // The rotation is relative: it lays a stick flat only if the stick starts upright, which
    // onTouchBegan() sees to.
    turn = engine::Sequence::create(engine::RotateBy::create(h1::kTurnTime, h1::kTurnAngle),
                                    engine::CallFunc::create([this] {
                                        playState = kRunning;
                                        character->run(true);
                                        playSound(kFallSound);
                                    }));
    shake = engine::Sequence::create(
        engine::MoveBy::create(h1::kShakeTime, engine::Vec2(h1::kShakeOffset, h1::kShakeOffset)),
        engine::MoveBy::create(h1::kShakeTime, engine::Vec2(-h1::kShakeOffset, -h1::kShakeOffset)));
    // Timeline from fall(): for 0.5 s the stick swings from lying to hanging while onFrame()
    // lowers the runner; then kDead stops the runner and the shake starts. The shake takes 0.2 s
    // and adds up to no movement, so the world is back in place when the game ends at 1.0 s.
    dropAndEnd = engine::Sequence::create(
        {engine::RotateBy::create(h1::kTurnTime, h1::kTurnAngle), engine::CallFunc::create([this] {
             playState = kDead;
             playSound(kDeadSound);
             ReusedAction::runAfresh(world, shake);
         }),
         engine::DelayTime::create(h1::kEndDelay), engine::CallFunc::create([this] { endGame(); })});
}

// The pool's index is n - 1, so n must lie between 1 and 10, the size of the array.
H1_Ground* H1_MainGameView::takeGround(int n) {
    return idleGrounds[static_cast<size_t>(n - 1)].takeOldest([n] { return H1_Ground::create(n); });
}

// Whatever is neither a platform nor a stick, such as the runner or the background, is only
// detached. The clearing loop in onRestart() relies on each call making the world one child
// smaller.
void H1_MainGameView::retire(engine::Node* child) {
    if (auto* ground = dynamic_cast<H1_Ground*>(child)) {
        idleGrounds[static_cast<size_t>(ground->getNumberBit() - 1)].giveBack(ground);
    } else if (auto* piece = dynamic_cast<engine::Sprite*>(child);
               piece && piece->getImagePath() == kStickImage) {
        idleSticks.giveBack(piece);
    } else {
        child->removeFromParent();
    }
}

// Reads the platform's box where it stands now, so the slide must have reached its end. After the
// first slide standRect spans x from -292 to 100, the ten columns being 392 points wide.
void H1_MainGameView::arrive() {
    standRect = targetRect;
    targetRect = slidingGround->getGroundRect();
}

void H1_MainGameView::onPause() {
    savedState = playState;
    playState = kPaused;
    setWorldPaused(true);
}

void H1_MainGameView::onResume() {
    playState = savedState;
    pauseBtn->setEnabled(true);
    setWorldPaused(false);
}

void H1_MainGameView::setWorldPaused(bool frozen) {
    // The stick's turn, the next platform's slide and the shake freeze with the game, so their
    // call-backs set the states they mean to when the game goes on, never during the pause.
    PauseTree::setPaused(world, frozen);
}

void H1_MainGameView::onEndGame() {
    endGameLayer->setScore(score);
}

BasePauseGame* H1_MainGameView::getPauseLayer() {
    return PauseUtil::create(this);
}

void H1_MainGameView::initNextGround() {
    const long columns = lrand48() % h1::kMaxGroundColumns + 1;
    nextGround = takeGround(static_cast<int>(columns));
    const float width = nextGround->getGroundWidth();
    const float screenWidth = visibleSize().width;
    const long lo = static_cast<long>(currentGround->getPositionX() + h1::kMinGap + width);
    const long hi = static_cast<long>(currentGround->getPositionX() + screenWidth - h1::kMaxReachMargin);
    // The bound lets the right edge reach 30 points past the screen (the runner stands 30 left of
    // its platform's edge, 100 from the screen's): a gap the player cannot see whole cannot be
    // judged, so a platform drawn beyond the edge stops at it.
    const float onScreen = std::floor(screenWidth - world->getPositionX());
    const float x = std::min(static_cast<float>(lrand48() % (hi - lo + 1) + lo), onScreen);

    H1_Ground* ground = nextGround;
    world->addChild(ground, h1::kActorZ);
    ground->setPosition(x + screenWidth + width, h1::kGroundY);
    // A slide still under way ends at once, as it would have ended on its own, before the next begins.
    if (engine::Node* sliding = slide->getTarget()) {
        sliding->stopAction(slide);
        slidingGround->setPosition(slideMove->getDestination());
        arrive();
    }
    slidingGround = ground;
    slideMove->setDestination(engine::Vec2(x, h1::kGroundY));
    ground->runAction(slide);
}

bool H1_MainGameView::onTouchBegan(engine::Touch*, engine::Event*) {
    growSoundTick = 0;
    if (playState != kReady) {
        return false;
    }
    stickScale = 1.0f;
    stick = idleSticks.takeOldest([] { return engine::Sprite::create(kStickImage); });
    // A used stick comes back from the pool turned and stretched, so its rotation and scale are
    // reset before it is shown.
    stick->setRotation(0.0f);
    stick->setScale(1.0f);
    // With the anchor at the foot, the stick grows upwards only and later turns about the
    // platform's edge.
    stick->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
    stick->setPosition(currentGround->getPositionX() - h1::kStickInset, currentGround->getPositionY());
    world->addChild(stick, h1::kStickZ);
    playState = kGrowing;
    character->nhun(true);
    return true;
}

void H1_MainGameView::onTouchMoved(engine::Touch*, engine::Event*) {}

void H1_MainGameView::onTouchEnded(engine::Touch*, engine::Event*) {
    // A finger lifted during a pause that came while growing still lets the stick go: it falls as
    // soon as the game goes on, instead of growing for ever with no touch left to stop it.
    const bool pausedWhileGrowing = playState == kPaused && savedState == kGrowing;
    if (playState != kGrowing && !pausedWhileGrowing) {
        return;
    }
    character->nhun(false);
    // onResume() copies savedState into playState, so the new state goes there; written to
    // playState it would end the pause for onFrame() and then be overwritten.
    if (pausedWhileGrowing) {
        savedState = kTurning;
    } else {
        playState = kTurning;
    }

    const engine::Size size = stick->getContentSize();
    // The box of the stick as it will lie, set before the turn begins: it runs right from the
    // stick's foot, centred on the platform's top edge. For a 10 x 10 picture at scale 11, planted
    // at x 97 and y 350, it covers x 97 to 207 and y 345 to 355.
    stickRect = engine::Rect(stick->getPositionX(), stick->getPositionY() - size.height / 2,
                             size.width * stickScale, size.height);
    stickLength = size.width * stickScale;

    ReusedAction::runAfresh(stick, turn);
}

void H1_MainGameView::onFrame(float dt) {
    if (playState == kGrowing) {
        // The tick runs from 0 to 4 and wraps, so the sound starts on the 1st, 6th and 11th frame
        // of growing.
        if (growSoundTick == 0) {
            playSound(kGrowSound);
        }
        growSoundTick += 1;
        if (growSoundTick == h1::kGrowSoundFrames) {
            growSoundTick = 0;
        }
        // Scaled by dt, so the growth does not depend on the frame rate: half a second adds 10 to
        // the starting scale of 1.
        stickScale += h1::kGrowRate * dt;
        stick->setScaleY(stickScale);
    }

    if (playState == kRunning) {
        runVelocity = engine::Vec2(h1::kRunSpeed, 0.0f);
        engine::Vec2 p = character->getPosition() + runVelocity * dt;
        bool landed = false;
        const float landingX = nextGround->getPositionX() - h1::kRunnerInset;
        // Only a stick that is too long needs a test here; with one too short the runner loses
        // support before the landing point. With edges at 100 and 242, a length of 120 lands the
        // runner at 212, while 150 reaches 250 and lets the runner go on past the platform.
        // Setting p.x to landingX removes the last step's overshoot.
        if (currentGround->getPositionX() + stickLength <= nextGround->getPositionX() && p.x > landingX) {
            p.x = landingX;
            landed = true;
        }
        character->setPosition(p);
        world->setPosition(h1::kRunnerScreenX - character->getPositionX(), 0.0f);

        if (landed) {
            character->run(false);
            playSound(kVictorySound);
            playState = kReady;
            // Must come before initNextGround(), which measures the gap from currentGround and
            // replaces nextGround, and before dropPassedPieces(), which spares just these two
            // platforms.
            currentGround = nextGround;
            initNextGround();
            dropPassedPieces();
            background->move();
            score += 1;
            updateScore();
        }

        // Also tested on the landing frame: the platform just reached is still targetRect then,
        // because arrive() moves the boxes on only when the new slide ends.
        const engine::Rect leg = character->getLegRect();
        if (!leg.intersectsRect(standRect) && !leg.intersectsRect(targetRect) &&
            !leg.intersectsRect(stickRect)) {
            fall();
        }
    }

    // A separate test, not an else, so the frame that calls fall() already lowers the runner. Over
    // the 0.5 s until kDead that makes about 500 points, from 350 to below the bottom of the
    // screen.
    if (playState == kFalling) {
        runVelocity = engine::Vec2(0.0f, -h1::kFallSpeed);
        character->setPosition(character->getPosition() + runVelocity * dt);
    }
}

// Reached only from the running state, so a stick exists and lies flat. From here on onFrame() no
// longer sets the world's position and cannot undo the shake.
void H1_MainGameView::fall() {
    playState = kFalling;
    ReusedAction::runAfresh(stick, dropAndEnd);
}

void H1_MainGameView::dropPassedPieces() {
    // Platforms and sticks wholly left of the screen never come back into view; keeping them until
    // the next game would grow the world, and the frame's work, with every crossing.
    const float screenLeft = -world->getPositionX();
    // Runs from the back because retire() takes children out: the indices still to be visited stay
    // valid.
    for (size_t i = world->getChildrenCount(); i-- > 0;) {
        engine::Node* child = world->getChildren()[i].get();
        // These three are still in use through their fields; the stick just crossed becomes free
        // to go once the next touch has planted another.
        if (child == currentGround || child == nextGround || child == stick) {
            continue;
        }
        auto* ground = dynamic_cast<H1_Ground*>(child);
        auto* piece = dynamic_cast<engine::Sprite*>(child);
        // Boxes and screenLeft are both in the world's coordinates: with the world at x -500, the
        // screen begins at 500. A piece whose right edge is exactly there stays.
        const bool passedGround = ground && ground->getGroundRect().getMaxX() < screenLeft;
        const bool passedStick =
            piece && piece->getImagePath() == kStickImage && piece->getBoundingBox().getMaxX() < screenLeft;
        if (passedGround || passedStick) {
            retire(child);
        }
    }
}

void H1_MainGameView::updateScore() {
    scoreLabel->setString("Score: " + StringUtil::intToString(score));
}
