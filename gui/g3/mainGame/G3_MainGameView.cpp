#include "gui/g3/mainGame/G3_MainGameView.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/SoundManager.h"
#include "engine/action/Animate.h"
#include "engine/action/Animation.h"
#include "engine/action/CallFunc.h"
#include "engine/action/MoveTo.h"
#include "engine/action/Repeat.h"
#include "engine/action/Sequence.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "gui/base/BaseEndGame.h"
#include "gui/base/PauseTree.h"
#include "gui/base/PauseUtil.h"
#include "gui/g3/G3_EndGameView.h"
#include "gui/g3/G3_PreGame.h"
#include "gui/g3/mainGame/G3_Constants.h"
#include "gui/g3/mainGame/G3_FoodBtn.h"
#include "gui/g3/mainGame/G3_FoodItem.h"
#include "utils/StringUtil.h"

namespace {

constexpr const char* kFont = "fonts/UVNBanhMi.TTF";
constexpr const char* kTickKey = "g3.tick";
constexpr const char* kPausePicture = "g3/pause.png";
constexpr const char* kGiftPicture = "common/gift.png";
const std::string kMusic = "sound/music.mp3";
const std::string kChewSound = "sound/chewinng.mp3";
const std::string kTimeUpSound = "sound/timer-stop.mp3";

engine::Size visibleSize() {
    return engine::Director::getInstance()->getVisibleSize();
}

/// A head-up panel with its readout: anchored at its top-left corner, the readout right-aligned
/// 30 points inside the panel's right edge. The readout is returned.
engine::Label* addReadout(engine::Node* view, engine::Sprite* panel, const char* text, int textZ) {
    panel->setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
    view->addChild(panel, g3::kHudZ);
    engine::Label* label = engine::Label::createWithTTF(text, kFont, g3::kHudFontSize);
    label->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_RIGHT);
    const engine::Size& size = panel->getContentSize();
    label->setPosition(size.width - g3::kHudTextRight, size.height / 2);
    panel->addChild(label, textZ);
    return label;
}

/// The point of node's parent space at node's position, in world space.
engine::Vec2 worldPosition(const engine::Node* node) {
    return node->getParent()->convertToWorldSpace(node->getPosition());
}

} // namespace

G3_MainGameView* G3_MainGameView::create() {
    auto* view = new G3_MainGameView();
    return engine::autoreleasedIf(view, view->init());
}

void G3_MainGameView::initData() {
    // A belt across the screen holds at most this many dishes: the ones on screen, the new one on
    // the right and the one leaving on the left.
    const auto mostDishes = static_cast<size_t>((visibleSize().width + g3::kNewDishX) / g3::kStep) + 3;
    foods.reserve(std::max(mostDishes, static_cast<size_t>(g3::kDishesAtRestart) + 1));
    while (idleDishes.size() < foods.capacity()) {
        idleDishes.push_back(G3_FoodItem::create(G3_FoodId::Food1));
    }
    pieces.reserve(g3::kPieces);
    foodBtns.reserve(g3::kFoodKinds);

    initGui();
    initGame();
    makeReusedActions();

    preGameLayer = G3_PreGame::create(this);
    addChild(preGameLayer, g3::kOverlayZ);
    endGameLayer = G3_EndGameView::create(this);
    endGameLayer->setVisible(false);
    addChild(endGameLayer, g3::kOverlayZ);

    schedule([this](float dt) { tick(dt); }, kTickKey);
    SoundManager::getInstance()->playMusic(kMusic, true);
}

void G3_MainGameView::initGui() {
    const engine::Size screen = visibleSize();

    engine::Sprite* timePanel = engine::Sprite::create("g3/bgTime.png");
    timePanel->setPosition(0.0f, screen.height - g3::kHudMargin);
    timeLabel = addReadout(this, timePanel, "20", 0);

    engine::Sprite* scorePanel = engine::Sprite::create("g3/bgScore.png");
    scorePanel->setPosition(timePanel->getPositionX() + g3::kHudMargin,
                            timePanel->getPositionY() - timePanel->getContentSize().height);
    scoreLabel = addReadout(this, scorePanel, "Score: 100", g3::kHudZ);

    engine::Menu* menu = engine::Menu::create();
    menu->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    menu->setPosition(0.0f, 0.0f);
    addChild(menu, g3::kHudZ);

    pauseBtn = engine::MenuItemSprite::create(engine::Sprite::create(kPausePicture),
                                              engine::Sprite::create(kPausePicture));
    pauseBtn->setAnchorPoint(engine::Vec2::ANCHOR_TOP_RIGHT);
    pauseBtn->setPosition(screen.width - g3::kHudMargin, screen.height - g3::kHudMargin);
    menu->addChild(pauseBtn);

    engine::Sprite* giftPressed = engine::Sprite::create(kGiftPicture);
    giftPressed->setOpacity(g3::kGiftPressedOpacity);
    adsBtn = engine::MenuItemSprite::create(engine::Sprite::create(kGiftPicture), giftPressed);
    adsBtn->setAnchorPoint(engine::Vec2::ANCHOR_TOP_RIGHT);
    adsBtn->setPosition(pauseBtn->getPositionX(),
                        pauseBtn->getPositionY() - pauseBtn->getContentSize().height - g3::kGiftGap);
    adsBtn->setScale(g3::kGiftScale);
    menu->addChild(adsBtn);
}

void G3_MainGameView::initGame() {
    const engine::Size screen = visibleSize();

    engine::Sprite* background = engine::Sprite::create("g3/bg.png");
    background->setPosition(screen.width / 2, screen.height / 2);
    addChild(background, g3::kBackgroundZ);
    // The picture is wider than the screen so that wide screens see no edge; the world inside it is
    // laid out from the screen's left edge, so the character and the belt's ends stay in view.
    screenLeftX = (background->getContentSize().width - screen.width) / 2;

    character = engine::Sprite::create("common/cha1.png");
    character->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
    character->setPosition(screenLeftX + g3::kCharacterX, g3::kCharacterY);
    background->addChild(character);

    belt = engine::Node::create();
    belt->setPosition(0.0f, 0.0f);
    background->addChild(belt);

    engine::logf(g3::kLogSiteWidth, "%f", static_cast<double>(screen.width));

    for (int i = 0; i < g3::kPieces; ++i) {
        engine::Sprite* piece = engine::Sprite::create("g3/c.png");
        piece->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
        piece->setPosition(screenLeftX +
                               static_cast<float>(i) * (piece->getContentSize().width + g3::kPieceGap),
                           g3::kPieceY);
        belt->addChild(piece);
        pieces.emplace_back(piece);
    }

    initGameBtn();
}

void G3_MainGameView::initGameBtn() {
    const engine::Size screen = visibleSize();

    engine::Menu* menu = engine::Menu::create();
    menu->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    menu->setPosition(0.0f, 0.0f);
    addChild(menu);

    for (int p = 0; p < g3::kFoodKinds; ++p) {
        G3_FoodBtn* button =
            G3_FoodBtn::create(static_cast<G3_FoodId>(p), [this](G3_FoodId id) { onFoodBtnClicked(id); });
        button->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
        menu->addChild(button);
        foodBtns.push_back(button);
    }

    // Five buttons 220 apart need 1070 points: on a narrower screen the outer two would lie beyond
    // its edges, out of reach, so the row shrinks to fit and stays centred.
    const float rowWidth = g3::kButtonStep * (g3::kFoodKinds - 1) + foodBtns.front()->getContentSize().width;
    const float scale = rowWidth <= screen.width ? 1.0f : (screen.width - 2 * g3::kButtonMargin) / rowWidth;
    const int middle = g3::kFoodKinds / 2;
    for (int p = 0; p < g3::kFoodKinds; ++p) {
        G3_FoodBtn* button = foodBtns[static_cast<size_t>(p)];
        button->setScale(scale);
        button->setPosition(screen.width / 2 - static_cast<float>(p - middle) * g3::kButtonStep * scale,
                            0.0f);
    }
}

void G3_MainGameView::onResume() {
    setBeltPaused(false);
    pauseBtn->setEnabled(true);
}

void G3_MainGameView::onPause() {
    setBeltPaused(true);
}

void G3_MainGameView::setBeltPaused(bool frozen) {
    // A belt step under way and its new dish, and the chewing, wait for the game to go on.
    PauseTree::setPaused(belt, frozen);
    PauseTree::setPaused(character, frozen);
}

bool G3_MainGameView::onStart() {
    onRestart();
    return false;
}

bool G3_MainGameView::onRestart() {
    setBeltPaused(false);
    for (const auto& food : foods) {
        giveBackDish(food);
    }
    foods.clear();

    time = g3::kStartTime;
    score = 0;
    updateScore();

    // A step still moving belongs to the last round: its pending dish would join the new belt.
    belt->stopAllActions();
    belt->setPositionX(0.0f);
    belt->setName("0.0f");
    for (int i = 0; i < g3::kDishesAtRestart; ++i) {
        nextFood(false);
    }

    for (size_t j = 0; j < pieces.size(); ++j) {
        engine::Node* piece = pieces[j];
        piece->setPositionX(screenLeftX + static_cast<float>(j) * piece->getContentSize().width +
                            g3::kPiecesAtRestartX);
    }
    // The pieces start well left on the belt, which has already moved on; those out of sight move to
    // the right at once, so the dishes waiting on the right do not stand beyond the belt's end.
    recyclePieces();
    return false;
}

void G3_MainGameView::onEndGame() {
    SoundManager::getInstance()->playSound(kTimeUpSound);
    endGameLayer->setScore(score);
}

BasePauseGame* G3_MainGameView::getPauseLayer() {
    return PauseUtil::create(this);
}

void G3_MainGameView::onFoodBtnClicked(G3_FoodId id) {
    if (!acceptsInput()) {
        return;
    }
    if (!isRunning) {
        isRunning = true;
    }
    auto next =
        std::find_if(foods.begin(), foods.end(), [](const auto& food) { return !food->isSelected(); });
    if (next == foods.end() || (*next)->getId() != id) {
        return;
    }
    chew();
    (*next)->select();
    ++score;
    nextFood(true);
    updateScore();
}

void G3_MainGameView::makeReusedActions() {
    engine::Animation* animation = engine::Animation::create();
    char path[32];
    for (int frame = 1; frame <= g3::kChewFrames; ++frame) {
        std::snprintf(path, sizeof path, "common/cha%d.png", frame);
        animation->addSpriteFrameWithFile(path);
    }
    animation->setDelayPerUnit(g3::kChewFrameTime);
    animation->setRestoreOriginalFrame(true);
    chewing = engine::Repeat::create(engine::Animate::create(animation), g3::kChewRounds);
    chewing->setTag(g3::kChewTag);

    stepMove = engine::MoveTo::create(g3::kStepTime, engine::Vec2::ZERO);
    step = engine::Sequence::create(stepMove, engine::CallFunc::create([this] { addNewFood(); }));
}

void G3_MainGameView::chew() {
    SoundManager::getInstance()->playSound(kChewSound);
    // A chew still going would take its mid-chew picture as the one to put back at the end: the
    // character would then stay with its mouth open. Stopping it first puts the resting picture back.
    character->stopActionByTag(g3::kChewTag);
    character->runAction(chewing);
}

void G3_MainGameView::nextFood(bool animate) {
    if (belt->getNumberOfRunningActions() == 1) {
        // The previous step is still moving: it ends here, at its target, with its new dish.
        addNewFood();
        belt->stopAllActions();
        belt->setPositionX(StringUtil::stringToFloat(belt->getName()));
    }
    const float target = belt->getPositionX() - g3::kStep;
    if (animate) {
        stepMove->setDestination({target, belt->getPositionY()});
        belt->runAction(step);
    } else {
        belt->setPositionX(target);
        addNewFood();
    }
    belt->setName(StringUtil::floatToString(target));
    dropDishesOffScreen();
    recyclePieces();
}

void G3_MainGameView::dropDishesOffScreen() {
    while (!foods.empty()) {
        // A dish leaves once its centre has left the screen: the oldest dish kept, the one to match
        // after a restart, may stand partly off screen but always shows at least its half.
        G3_FoodItem* oldest = foods.front();
        if (worldPosition(oldest).x + oldest->getContentSize().width / 2 >= 0.0f) {
            break;
        }
        giveBackDish(oldest);
        foods.erase(foods.begin());
    }
}

void G3_MainGameView::recyclePieces() {
    while (!pieces.empty()) {
        engine::RefPtr<engine::Node> first = pieces.front();
        const float width = first->getContentSize().width;
        if (worldPosition(first).x >= -width) {
            break;
        }
        const float x = pieces.back()->getPositionX() + width;
        first->setPositionX(x);
        pieces.erase(pieces.begin());
        pieces.push_back(first);
        engine::logf(g3::kLogSiteRecycle, "%f", static_cast<double>(x));
    }
}

void G3_MainGameView::addNewFood() {
    const engine::Vec2 spot =
        foods.empty() ? engine::Vec2(screenLeftX + visibleSize().width + g3::kNewDishX, g3::kDishY)
                      : engine::Vec2(foods.back()->getPositionX() + g3::kStep, foods.back()->getPositionY());
    const auto kind = static_cast<G3_FoodId>(lrand48() % g3::kFoodKinds);
    G3_FoodItem* food = takeDish(kind);
    food->setPosition(spot);
    belt->addChild(food);
    foods.emplace_back(food);
}

G3_FoodItem* G3_MainGameView::takeDish(G3_FoodId id) {
    G3_FoodItem* dish = idleDishes.takeOldest([id] { return G3_FoodItem::create(id); });
    dish->serve(id);
    return dish;
}

void G3_MainGameView::giveBackDish(G3_FoodItem* dish) {
    idleDishes.giveBack(dish);
}

void G3_MainGameView::updateScore() {
    scoreLabel->setString(StringUtil::intToString(score));
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(time));
    timeLabel->setString(text);
}

void G3_MainGameView::tick(float dt) {
    if (!isRunning) {
        return;
    }
    time -= dt;
    if (time <= 0.0f) {
        time = 0.0f;
        endGame();
    }
    updateScore();
}
