#include "desktop/GamePicker.h"

#include <algorithm>
#include <string>

#include "app/UserVO.h"
#include "app/shell/GameCatalog.h"
#include "app/shell/HelloWorld.h"
#include "engine/director/Director.h"
#include "engine/runtime/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "gui/base/OverlayKit.h"
#include "gui/base/TouchListeners.h"

namespace {

constexpr const char* kFont = "fonts/UVNBanhMi.TTF";
constexpr engine::Color4B kBackground{24, 26, 44, 255};
constexpr engine::Color3B kFace{44, 48, 78};
constexpr engine::Color3B kFaceSelected{78, 88, 140};
constexpr engine::Color3B kFaceLit{112, 126, 196}; // the highlighted button of the quit question
constexpr engine::Color4B kFacePressed{104, 116, 176, 255};
constexpr engine::Color4B kGold{255, 214, 90, 255};
constexpr engine::Color4B kDim{190, 198, 226, 255};
constexpr engine::Color4B kVeil{0, 0, 0, 170};

constexpr float kMargin = 20.0f;        // points, left and right of the entries
constexpr float kEntryGap = 8.0f;       // points between two entries
constexpr float kEntriesTop = 1130.0f;  // points, below the coins
constexpr float kEntriesBottom = 58.0f; // points, above the footer
constexpr float kPictureSize = 112.0f;  // points, the square the picture of a game fits in
constexpr float kFigureSize = 80.0f;    // points, the square the figure fits in
constexpr float kTextLeft = 140.0f;     // points from the entry's left edge
constexpr float kGoalSize = 19.0f;      // of the goal's text, where it fits
constexpr float kControlsSize = 17.0f;  // of the controls' text, where it fits
constexpr float kSmallestSize = 12.0f;  // the controls' text shrinks no further
constexpr float kGoalTop = 42.0f;       // points below the entry's top edge
constexpr float kControlsTop = 94.0f;   // points below the entry's top edge, at the most
constexpr float kTextGap = 4.0f;        // points between the goal and the controls
constexpr float kTextBottom = 4.0f;     // points above the entry's bottom edge, at least
constexpr int kQuestionZOrder = 100;

/// A sprite scaled to fit a box of side points, or as it is when its image is missing.
engine::Sprite* fittedSprite(const std::string& image, float side) {
    engine::Sprite* sprite = engine::Sprite::create(image);
    const engine::Size size = sprite->getContentSize();
    if (size.width > 0 && size.height > 0) {
        // Scaling by the longer side keeps the proportions: a 200 x 100 image in a box of 112 gets
        // 0.56 and measures 112 x 56.
        sprite->setScale(side / std::max(size.width, size.height));
    }
    return sprite;
}

/// The game's backdrop with its figure standing on it, in a kPictureSize square.
engine::Node* pictureOf(const GameCatalogEntry& game) {
    engine::Node* picture = engine::Node::create();
    picture->setContentSize({kPictureSize, kPictureSize});
    engine::Sprite* backdrop = fittedSprite(game.backdrop, kPictureSize);
    backdrop->setPosition(kPictureSize / 2, kPictureSize / 2);
    picture->addChild(backdrop);
    engine::Sprite* figure = fittedSprite(game.figure, kFigureSize);
    // Anchored at the middle of its lower edge, so figures of different heights stand on the same
    // line, 8 points up.
    figure->setAnchorPoint({0.5f, 0.0f});
    figure->setPosition(kPictureSize / 2, 8.0f);
    picture->addChild(figure);
    return picture;
}

engine::Label* text(const std::string& value, float size, const engine::Color4B& colour, float width = 0) {
    engine::Label* label = engine::Label::createWithTTF(value, kFont, size, {width, 0});
    // Placed by the top left corner, so text that wraps grows downward from its position.
    label->setAnchorPoint({0.0f, 1.0f});
    label->setTextColor(colour);
    return label;
}

// Keeps the label's own centre anchor, so callers pass the middle of the text as its position.
engine::Label* centredText(const std::string& value, float size, const engine::Color4B& colour) {
    engine::Label* label = engine::Label::createWithTTF(value, kFont, size);
    label->setTextColor(colour);
    return label;
}

/// A button of the quit question; face receives its background, which the highlight recolours.
engine::MenuItemSprite* button(const std::string& caption, const engine::Size& size,
                               engine::MenuItemSprite::Callback callback, engine::LayerColor** face) {
    *face = engine::LayerColor::create({kFace.r, kFace.g, kFace.b, 255}, size.width, size.height);
    engine::MenuItemSprite* item = engine::MenuItemSprite::create(
        *face, engine::LayerColor::create(kFacePressed, size.width, size.height), std::move(callback));
    item->setAnchorPoint({0.0f, 0.0f});
    engine::Label* label = centredText(caption, 34, {255, 255, 255, 255});
    label->setPosition(size.width / 2, size.height / 2);
    item->addChild(label, 1);
    return item;
}

} // namespace

// The scene owns the picker once it is added; the pointer handed out is a plain one and is good
// only while the scene lives.
engine::Scene* GamePicker::createScene(Actions actions, GamePicker** picker) {
    engine::Scene* scene = engine::Scene::create();
    GamePicker* created = create(std::move(actions));
    scene->addChild(created);
    if (picker) {
        *picker = created;
    }
    return scene;
}

GamePicker* GamePicker::create(Actions actions, std::span<const GameCatalogEntry> games) {
    auto* picker = new GamePicker(std::move(actions), games);
    picker->init();
    picker->autorelease();
    return picker;
}

bool GamePicker::init() {
    engine::Layer::init();
    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
    addChild(engine::LayerColor::create(kBackground, screen.width, screen.height), -1);

    engine::Label* title = centredText("Mini games", 52, {255, 255, 255, 255});
    title->setPosition(screen.width / 2, 1225);
    addChild(title);
    HelloWorld::loadGold();
    engine::Label* coins = centredText("Coins: " + std::to_string(UserVO::getGold()), 30, kGold);
    coins->setPosition(screen.width / 2, 1165);
    addChild(coins);

    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    addChild(menu);
    const float width = screen.width - 2 * kMargin;
    const float rowHeight =
        games.empty()
            ? kEntryHeight
            : std::min(kEntryHeight, (kEntriesTop - kEntriesBottom) / static_cast<float>(games.size()));
    // An entry is laid out at full height and scaled to its row, so its texts keep their places.
    const float scale = rowHeight / kEntryHeight;
    for (size_t i = 0; i < games.size(); ++i) {
        engine::Node* entry = makeEntry(static_cast<int>(i), width / scale);
        entry->setScale(scale);
        entry->setPosition(kMargin,
                           kEntriesTop - static_cast<float>(i + 1) * rowHeight + kEntryGap / 2 * scale);
        menu->addChild(entry);
    }

    engine::Label* hint =
        centredText("Tap a game, or arrows and Enter.  Esc: back  M: sound  F11: full screen", 17, kDim);
    hint->setPosition(screen.width / 2, 24);
    hint->setScale(OverlayKit::fitScale(hint->getContentSize().width, screen.width - 2 * kMargin));
    addChild(hint);

    buildQuitQuestion(screen.width, screen.height);
    showSelection();
    return true;
}

engine::Node* GamePicker::makeEntry(int index, float width) {
    const GameCatalogEntry& game = games[static_cast<size_t>(index)];
    const float height = kEntryHeight - kEntryGap;
    engine::LayerColor* face = engine::LayerColor::create({kFace.r, kFace.g, kFace.b, 255}, width, height);
    engine::MenuItemSprite* entry = engine::MenuItemSprite::create(
        face, engine::LayerColor::create(kFacePressed, width, height), [this, index](engine::Ref*) {
            selection = index;
            activate();
        });
    entry->setAnchorPoint({0.0f, 0.0f});
    engine::Node* picture = pictureOf(game);
    picture->setPosition(10, (height - kPictureSize) / 2);
    entry->addChild(picture, 1);

    const float textWidth = width - kTextLeft - 10;
    engine::Label* title = text(game.name, 28, {255, 255, 255, 255});
    title->setPosition(kTextLeft, height - 4);
    entry->addChild(title, 1);
    // On a narrow card the goal and the controls wrap to more lines: the controls follow the goal,
    // and both step down in size until they end inside the card.
    engine::Label* goal = nullptr;
    engine::Label* controls = nullptr;
    float controlsTop = 0.0f;
    for (float shrink = 0.0f;; shrink += 1.0f) {
        goal = text(game.goal, kGoalSize - shrink, {255, 255, 255, 255}, textWidth);
        controls = text(game.controls, kControlsSize - shrink, kDim, textWidth);
        controlsTop =
            std::min(height - kControlsTop, height - kGoalTop - goal->getContentSize().height - kTextGap);
        if (controlsTop - controls->getContentSize().height >= kTextBottom ||
            kControlsSize - shrink <= kSmallestSize) {
            break;
        }
    }
    goal->setPosition(kTextLeft, height - kGoalTop);
    entry->addChild(goal, 1);
    controls->setPosition(kTextLeft, controlsTop);
    entry->addChild(controls, 1);

    entries.push_back(entry);
    faces.push_back(face);
    return entry;
}

void GamePicker::buildQuitQuestion(float width, float height) {
    engine::LayerColor* veil = engine::LayerColor::create(kVeil, width, height);
    veil->setVisible(false);
    // On the veil, drawn last, so it is asked before the entries beneath.
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        TouchListeners::make(this, &GamePicker::swallowWhileAsking), veil);
    engine::Label* question = centredText("Quit the games?", 44, {255, 255, 255, 255});
    question->setPosition(width / 2, height / 2 + 90);
    veil->addChild(question);

    const engine::Size size{220, 90};
    engine::MenuItemSprite* quit = button(
        "Quit", size,
        [this](engine::Ref*) {
            if (actions.quit) {
                actions.quit();
            }
        },
        &quitFace);
    quit->setPosition(width / 2 - size.width - 15, height / 2 - 60);
    engine::MenuItemSprite* stay = button(
        "Stay", size, [this](engine::Ref*) { back(); }, &stayFace);
    stay->setPosition(width / 2 + 15, height / 2 - 60);
    engine::Menu* menu = engine::Menu::create({quit, stay});
    menu->setPosition(0, 0);
    veil->addChild(menu);
    addChild(veil, kQuestionZOrder);
    quitQuestion = veil;
}

bool GamePicker::swallowWhileAsking(engine::Touch*, engine::Event*) {
    // False while the question is hidden lets the touch go on to the entries.
    return isQuitQuestionShown();
}

bool GamePicker::isQuitQuestionShown() const {
    return quitQuestion->isVisible();
}

void GamePicker::moveSelection(int delta) {
    if (isQuitQuestionShown()) {
        // Quit stands left of Stay.
        if (delta != 0) {
            quitHighlighted = delta < 0;
        }
        showQuestionHighlight();
        return;
    }
    selection = std::clamp(selection + delta, 0, std::max(static_cast<int>(entries.size()) - 1, 0));
    showSelection();
}

void GamePicker::activate() {
    if (isQuitQuestionShown()) {
        if (!quitHighlighted) {
            back();
        } else if (actions.quit) {
            actions.quit();
        }
        return;
    }
    if (actions.launch && !games.empty()) {
        actions.launch(games[static_cast<size_t>(selection)].number);
    }
}

void GamePicker::back() {
    // Staying is what a stray key press should do, so the question opens on it.
    quitHighlighted = false;
    showQuestionHighlight();
    quitQuestion->setVisible(!isQuitQuestionShown());
}

void GamePicker::showQuestionHighlight() {
    quitFace->setColor(quitHighlighted ? kFaceLit : kFace);
    stayFace->setColor(quitHighlighted ? kFace : kFaceLit);
}

void GamePicker::showSelection() {
    // Colours every face, which also clears the one selected before.
    for (size_t i = 0; i < faces.size(); ++i) {
        faces[i]->setColor(static_cast<int>(i) == selection ? kFaceSelected : kFace);
    }
}
