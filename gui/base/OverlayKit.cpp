/*
 * Builds the pieces of the menu screens: the add functions create a node, attach it to the parent
 * or menu passed in and return it for further set-up. addPanelMenu chains them into a whole
 * screen, the panel first, then its title and a menu inside it, so the buttons are placed in panel
 * coordinates. Nothing is stored between calls: positions are worked out once, from the content
 * and visible sizes at that moment, and do not follow a later change of size.
 */
#include "gui/base/OverlayKit.h"

#include <algorithm>
#include <string>

#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "gui/base/PanelLook.h"

namespace {

constexpr float kTitleSize = 64.0f;
constexpr float kTitleGap = 15.0f; // points between the panel's top edge and its title
constexpr float kPanelButtonTextSize = 40.0f;
constexpr float kPanelButtonTextRaise = 5.0f;
constexpr std::string_view kPanelButtonNormal = "common/bgNormal.png";
constexpr std::string_view kPanelButtonSelected = "common/bgSelected.png";
constexpr float kUpperButtonY = 380.0f; // in panel coordinates
constexpr float kLowerButtonY = 280.0f;
constexpr float kPressedScale = 0.95f;
constexpr uint8_t kPressedOpacity = 200;
constexpr std::string_view kFreeCoinText = "Free coin";
constexpr float kFreeCoinSize = 18.0f;
constexpr float kFreeCoinY = 25.0f; // from the gift picture's bottom edge

engine::Sprite* sprite(std::string_view image) {
    return engine::Sprite::create(std::string(image));
}

engine::MenuItemSprite* addButton(engine::Menu* menu, engine::Node* normal, engine::Node* selected) {
    auto* button = engine::MenuItemSprite::create(normal, selected);
    menu->addChild(button);
    return button;
}

} // namespace

engine::Size OverlayKit::visibleSize() {
    return engine::Director::getInstance()->getVisibleSize();
}

engine::Label* OverlayKit::addText(engine::Node* parent, std::string_view text, float size,
                                   const engine::Vec2& position) {
    auto* label = engine::Label::createWithTTF(std::string(text), std::string(kFont), size);
    label->setPosition(position);
    parent->addChild(label);
    return label;
}

engine::Menu* OverlayKit::addMenu(engine::Node* parent) {
    auto* menu = engine::Menu::create();
    menu->setPosition(0.0f, 0.0f);
    menu->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    parent->addChild(menu);
    return menu;
}

engine::Sprite* OverlayKit::addPanel(engine::Node* screen, std::string_view image) {
    auto* panel = sprite(image);
    const engine::Size visible = visibleSize();
    panel->setPosition(visible.width / 2, visible.height / 2);
    screen->addChild(panel);
    return panel;
}

engine::Label* OverlayKit::addTitle(engine::Node* panel, std::string_view text) {
    const engine::Size& size = panel->getContentSize();
    // With the anchor set below to the middle of the top edge, this position is where the text's
    // top sits: on a panel 600 points high, at 585, whatever the text's height.
    auto* title = addText(panel, text, kTitleSize, {size.width / 2, size.height - kTitleGap});
    title->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    return title;
}

engine::MenuItemSprite* OverlayKit::addShrunkButton(engine::Menu* menu, std::string_view image,
                                                    std::string_view text, float textSize) {
    auto* normal = sprite(image);
    auto* pressed = sprite(image);
    pressed->setScale(kPressedScale);
    // The holder keeps the full, unscaled size while only its child is scaled, so both states of
    // the button have the same size: a picture 200 points wide is drawn 190 wide, with 5 points
    // free on either side.
    auto* holder = engine::Node::create();
    holder->setContentSize(pressed->getContentSize());
    pressed->setPosition(centreOf(pressed));
    holder->addChild(pressed);
    auto* button = addButton(menu, normal, holder);
    // The text is a child of the button and not of either state picture, so one label serves both
    // states and does not shrink with the pressed one.
    addText(button, text, textSize, centreOf(button));
    return button;
}

engine::MenuItemSprite* OverlayKit::addFadedButton(engine::Menu* menu, std::string_view image,
                                                   const engine::Vec2& position) {
    auto* pressed = sprite(image);
    pressed->setOpacity(kPressedOpacity);
    auto* button = addButton(menu, sprite(image), pressed);
    button->setPosition(position);
    return button;
}

engine::MenuItemSprite* OverlayKit::addPanelButton(engine::Menu* menu, std::string_view text,
                                                   const engine::Vec2& position) {
    auto* button = addButton(menu, sprite(kPanelButtonNormal), sprite(kPanelButtonSelected));
    button->setPosition(position);
    // For a button 80 points high the text's centre lands at 45 instead of 40.
    addText(button, text, kPanelButtonTextSize, centreOf(button, kPanelButtonTextRaise));
    return button;
}

engine::MenuItemSprite* OverlayKit::addGiftButton(engine::Menu* menu, const PanelLook& look,
                                                  const engine::Vec2& position) {
    auto* button = addFadedButton(menu, look.giftImage, position);
    if (look.giftHasFreeCoinText) {
        addText(button, kFreeCoinText, kFreeCoinSize, {button->getContentSize().width / 2, kFreeCoinY});
    }
    return button;
}

PanelMenuButtons OverlayKit::addPanelMenu(engine::Node* screen, const PanelLook& look, std::string_view title,
                                          std::string_view upperText, std::string_view lowerText,
                                          float giftY) {
    auto* panel = addPanel(screen, look.panelImage);
    addTitle(panel, title);
    // The menu hangs on the panel, not on the screen, which is what makes the button positions
    // below panel coordinates.
    auto* menu = addMenu(panel);
    const float middle = panel->getContentSize().width / 2;
    PanelMenuButtons buttons;
    buttons.upper = addPanelButton(menu, upperText, {middle, kUpperButtonY});
    buttons.lower = addPanelButton(menu, lowerText, {middle, kLowerButtonY});
    buttons.gift = addGiftButton(menu, look, {middle, giftY});
    return buttons;
}

void OverlayKit::placePairAroundCentre(engine::Node* upper, engine::Node* lower, float gap) {
    const engine::Size visible = visibleSize();
    // The gap runs from the visible centre to the near edge of a button: at height 80 and gap 10
    // the centres lie 50 points above and below it, leaving 20 points between the buttons. Only
    // the upper height is read, so a lower button of another height would get a different gap.
    const float offset = upper->getContentSize().height / 2 + gap;
    upper->setPosition(visible.width / 2, visible.height / 2 + offset);
    lower->setPosition(visible.width / 2, visible.height / 2 - offset);
}

float OverlayKit::fitScale(float width, float room) {
    // A width of 800 in a room of 600 gives 0.75, and 500 in 600 gives 1. A zero or negative width
    // gives 1 without dividing, and a negative room counts as 0, so the scale never turns
    // negative.
    return width > room && width > 0.0f ? std::max(room, 0.0f) / width : 1.0f;
}

engine::Vec2 OverlayKit::centreOf(const engine::Node* node, float raise) {
    const engine::Size& size = node->getContentSize();
    return {size.width / 2, size.height / 2 + raise};
}
