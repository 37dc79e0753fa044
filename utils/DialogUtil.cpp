/*
 * Puts a yes/no question over the running scene and reports the answer through call-backs. A
 * request waits in the scheduler; when it fires, the dialog sets up its input, builds its content
 * and joins the scene. Buttons, outside touches and the back key all end in one of the two click
 * handlers, which run the call-back and then close. Closing cuts off input at once, while the node
 * itself lives on until its fade has ended.
 */
#include "utils/DialogUtil.h"

#include <cassert>

#include "engine/action/FadeOut.h"
#include "engine/action/RemoveSelf.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/base/Rect.h"
#include "engine/director/Director.h"
#include "engine/runtime/EventDispatcher.h"
#include "engine/runtime/EventListenerTouchOneByOne.h"
#include "engine/runtime/Scheduler.h"
#include "engine/runtime/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr const char* kShowKey = "DialogUtil::showSchedule";
// Also the key by which close() finds the background to shrink it.
constexpr const char* kBackgroundName = "sprBg";
constexpr const char* kBackgroundImage = "common/bgPause.png";
constexpr const char* kButtonImage = "common/bgNormal.png";
constexpr const char* kButtonPressedImage = "common/bgSelected.png";
constexpr const char* kFont = "fonts/UVNBanhMi.TTF";
constexpr const char* kYesText = "Yes";
constexpr const char* kNoText = "No";
constexpr float kMessageSize = 40.0f;    // points
constexpr float kButtonTextSize = 40.0f; // points
// Taken off both sides for the wrap width: a background 600 wide gives the text 500.
constexpr float kMessageMargin = 50.0f;  // points from the sides and the top of the background
constexpr float kYesY = 230.0f;          // button centres, points above the background's bottom
constexpr float kNoY = 110.0f;

engine::MenuItemSprite* makeButton(const char* text, engine::MenuItemSprite::Callback callback) {
    auto* button =
        engine::MenuItemSprite::create(engine::Sprite::create(kButtonImage),
                                       engine::Sprite::create(kButtonPressedImage), std::move(callback));
    auto* label = engine::Label::createWithTTF(text, kFont, kButtonTextSize);
    const engine::Size& size = button->getContentSize();
    label->setPosition(size.width / 2, size.height / 2);
    button->addChild(label);
    // Lets the button's opacity reach its label. The menu and the dialog have the same setting, so
    // the fade in close() runs down to the button texts.
    button->setCascadeOpacityEnabled(true);
    return button;
}

} // namespace

// Only stores the request; listener, handler and child nodes are made later, in priShowDialog.
DialogUtil::DialogUtil(std::string text, DialogType kind, Callback onYes, Callback onNo)
    : message(std::move(text)), type(kind), yesCallback(std::move(onYes)), noCallback(std::move(onNo)) {}

void DialogUtil::showDialog(const std::string& message, DialogType type) {
    // Empty call-backs are allowed because the click handlers test them before calling.
    showDialog(message, type, {}, {});
}

void DialogUtil::showDialog(const std::string& message, DialogType type, Callback yesCallback) {
    showDialog(message, type, std::move(yesCallback), {});
}

void DialogUtil::showDialog(const std::string& message, DialogType type, Callback yesCallback,
                            Callback noCallback) {
    // The new dialog's own reference keeps it until priShowDialog hands it to the tree.
    auto* dialog = new DialogUtil(message, type, std::move(yesCallback), std::move(noCallback));
    // The running scene is looked up when this call fires, not when showDialog is called, so after
    // a scene change in between the dialog goes to the new scene. The dialog is its own target,
    // which keeps several requests apart although they share the key.
    engine::Director::getInstance()->getScheduler()->schedule(
        [dialog](float dt) { dialog->showSchedule(dt); }, dialog, 0.0f, 0, 0.0f, false, kShowKey);
}

void DialogUtil::showSchedule(float) {
    priShowDialog(message, type);
}

void DialogUtil::priShowDialog(const std::string& text, DialogType dialogType) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    assert(scene && "a dialog needs a running scene");
    // When called from showSchedule, text refers to message itself; assigning a string to itself
    // leaves it unchanged. The content is built from these fields, so they are set before
    // initContent.
    message = text;
    type = dialogType;
    init();
    initContent();
    // Only puts off the release of the reference from new, so the dialog is still alive for
    // addChild, which takes the tree's own. From then on the tree keeps it until RemoveSelf runs.
    autorelease();
    scene->addChild(this, kZOrder);
}

bool DialogUtil::init() {
    Layer::init();
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Works together with onTouchBegan, which returns true for every touch: a claimed touch is
    // swallowed and does not reach the listeners behind the dialog.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->addEventListenerWithSceneGraphPriority(listener, this);
    touchListener = listener;
    // Registered under this, the same key close() uses to remove it. Returning true reports the
    // key press as handled.
    dispatcher->setBackKeyHandler(this, [this] {
        onBackButtonPressed();
        return true;
    });
    return true;
}

void DialogUtil::initContent() {
    // Made first because its size fixes the dialog's size, its place on the screen and the
    // positions of the text and buttons.
    auto* background = engine::Sprite::create(kBackgroundImage);
    const engine::Size size = background->getContentSize();
    // The dialog's own rectangle is its background's, so a touch beside the background is outside.
    setContentSize(size);
    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
    // Centres the dialog by its lower left corner: on a screen 720 wide, a background 600 wide
    // starts at x = 60.
    setPosition((screen.width - size.width) / 2, (screen.height - size.height) / 2);
    setCascadeOpacityEnabled(true);
    background->setPosition(size.width / 2, size.height / 2);
    addChild(background, 0, kBackgroundName);

    auto* text = engine::Label::createWithTTF(message, kFont, kMessageSize,
                                              engine::Size(size.width - 2 * kMessageMargin, 0.0f),
                                              engine::TextHAlignment::CENTER);
    // Anchored at its top, the message keeps its first line at the margin and longer texts grow
    // downwards, towards the yes button.
    text->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
    text->setPosition(size.width / 2, size.height - kMessageMargin);
    addChild(text);

    auto* yes = makeButton(kYesText, [this](engine::Ref* sender) { onButtonYesClicked(sender); });
    yes->setPosition(size.width / 2, kYesY);
    auto* no = makeButton(kNoText, [this](engine::Ref* sender) { onButtonNoClicked(sender); });
    no->setPosition(size.width / 2, kNoY);
    menu = engine::Menu::create({yes, no});
    // With the menu at the origin, the button positions above count from the dialog's own lower
    // left corner.
    menu->setPosition(0.0f, 0.0f);
    menu->setCascadeOpacityEnabled(true);
    addChild(menu);
}

bool DialogUtil::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // The hit test of the overlays (CheckTouch), which sit in a layer above this kit.
    const engine::Vec2 local = convertToNodeSpace(touch->getLocation());
    // In the dialog's own space the background spans (0, 0) to the content size, so the test needs
    // no screen offset. A touch inside it is claimed too, but does nothing more.
    if (!engine::Rect(engine::Vec2::ZERO, getContentSize()).containsPoint(local)) {
        onBackButtonPressed();
    }
    return true;
}

void DialogUtil::onBackButtonPressed() {
    // The null sender is fine here, as neither click handler reads it.
    if (type == DialogType::DismissIsYes) {
        onButtonYesClicked(nullptr);
    } else {
        onButtonNoClicked(nullptr);
    }
}

void DialogUtil::onButtonYesClicked(engine::Ref*) {
    // The call-back runs before close(), while the dialog is still in the scene. If it asks for
    // another dialog, that one is built on a later frame, so its back-key handler is set after
    // close() has removed this one.
    if (yesCallback) {
        yesCallback();
    }
    close();
}

void DialogUtil::onButtonNoClicked(engine::Ref*) {
    if (noCallback) {
        noCallback();
    }
    close();
}

void DialogUtil::close() {
    // Both pointers are null until init and initContent have run, hence the tests here and for the
    // menu.
    if (touchListener) {
        touchListener->setEnabled(false);
    }
    if (menu) {
        menu->setEnabled(false);
    }
    engine::Director::getInstance()->getEventDispatcher()->removeBackKeyHandler(this);
    if (engine::Node* background = getChildByName(kBackgroundName)) {
        // Only the background shrinks; the message and the buttons are its siblings and just fade.
        // Both actions last kCloseDuration, so they end together.
        background->runAction(engine::ScaleTo::create(kCloseDuration, 0.0f));
    }
    // RemoveSelf comes last in the sequence, since removal takes away the tree's hold on the
    // dialog.
    runAction(
        engine::Sequence::create(engine::FadeOut::create(kCloseDuration), engine::RemoveSelf::create()));
}
