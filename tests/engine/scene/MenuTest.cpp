/*
 * Drives a menu with simulated touches and checks when its items fire and which of their images is
 * shown. The fixture puts one 100 x 40 image item at a known place, and its callback counts
 * presses and records the sender. Tests then send touches through tap() or through touchDown,
 * touchMove and touchUp, and compare the count, the selected state or the image visibility. An
 * item fires on release, not on press, so several tests change something between the two.
 */
#include <gtest/gtest.h>

#include "engine/runtime/EventDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempAssetDir.h"

using namespace engine;

// SetUp may run more than once on the same object, as the table test below does, so it resets the
// press count and replaces menu and item. Both are plain pointers to nodes in the scene and must
// not be used after that scene is gone.
class MenuTest : public EngineFixture {
protected:
    void SetUp() override {
        // The base set-up comes first, since scene() is used further down. The images must be
        // written and the asset root switched before the item that loads them is created.
        EngineFixture::SetUp();
        presses = 0;
        files.writePng("menu/normal.png", 100, 40);
        files.writePng("menu/pressed.png", 100, 40);
        files.writePng("menu/off.png", 100, 40);
        files.useAsAssetRoot();
        menu = Menu::create();
        // A new menu stands in the middle of the screen. Moving it to the origin makes item
        // positions equal to touch positions.
        menu->setPosition(0, 0);
        scene()->addChild(menu);
        item =
            MenuItemImage::create("menu/normal.png", "menu/pressed.png", "menu/off.png", [this](Ref* sender) {
                ++presses;
                lastSender = sender;
            });
        item->setPosition(200, 300); // covers x 150..250, y 280..320
        menu->addChild(item);
    }

    TempAssetDir files;
    Menu* menu = nullptr;
    MenuItemImage* item = nullptr;
    int presses = 0;
    Ref* lastSender = nullptr;
};

TEST_F(MenuTest, ReleaseInsideTheItemFiresOnceWithTheItemAsSender) {
    tap({200, 300});
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(lastSender, item);
    tap({250, 320}); // the corner is inside
    EXPECT_EQ(presses, 2);
    // One unit past the right edge at x = 250 misses, so the count stays at 2.
    tap({251, 300});
    EXPECT_EQ(presses, 2);
}

TEST_F(MenuTest, SelectedImageShowsWhileTheFingerIsOnTheItem) {
    touchDown({200, 300});
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    // Leaving the item deselects it but does not end the press: moving back selects it again, and
    // the release then fires.
    touchMove({400, 300});
    EXPECT_FALSE(item->isSelected());
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    touchMove({210, 300});
    EXPECT_TRUE(item->isSelected());
    touchUp({210, 300});
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(item->getNormalImage()->isVisible());
}

TEST_F(MenuTest, ReleaseOutsideOrCancelDoesNotFire) {
    touchDown({200, 300});
    // The release point decides by itself here, as no move was sent before it.
    touchUp({400, 300});
    EXPECT_EQ(presses, 0);
    touchDown({200, 300});
    Director::getInstance()->getEventDispatcher()->dispatchTouchCancelled(0, {200, 300});
    EXPECT_EQ(presses, 0);
    EXPECT_FALSE(item->isSelected());
}

// Each case must block the press, whether the change comes before the touch or while it is held.
// The lambdas capture this and not the item, so they act on the objects that the latest SetUp
// made.
TEST_F(MenuTest, DisabledHiddenOrRemovedItemsDoNotFire) {
    struct Case {
        const char* name;
        std::function<void()> before; // applied before the press
        std::function<void()> during; // applied while pressed
    } cases[] = {
        {"disabled", [this] { item->setEnabled(false); }, {}},
        {"hidden item", [this] { item->setVisible(false); }, {}},
        {"hidden menu", [this] { menu->setVisible(false); }, {}},
        {"hidden ancestor", [this] { scene()->setVisible(false); }, {}},
        {"menu disabled", [this] { menu->setEnabled(false); }, {}},
        {"disabled while pressed",
         {},
         [this] {
             item->setEnabled(false);
         }},
        {"hidden while pressed",
         {},
         [this] {
             item->setVisible(false);
         }},
        {"removed while pressed",
         {},
         [this] {
             item->removeFromParent();
         }},
    };
    for (const Case& c : cases) {
        // The framework has already run SetUp once, so each round tears down first. The last round
        // leaves the fixture set up for the framework's own TearDown.
        TearDown();
        SetUp();
        if (c.before) {
            c.before();
        }
        touchDown({200, 300});
        if (c.during) {
            c.during();
        }
        touchUp({200, 300});
        EXPECT_EQ(presses, 0) << c.name;
    }
}

TEST_F(MenuTest, DisabledImageShowsWhileDisabled) {
    item->setEnabled(false);
    EXPECT_TRUE(item->getDisabledImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    item->setEnabled(true);
    EXPECT_TRUE(item->getNormalImage()->isVisible());
}

TEST_F(MenuTest, TouchOnAnItemIsSwallowedAndOtherTouchesPassThrough) {
    Layer* below = Layer::create();
    // Order -1 puts the layer below the menu, so the menu is offered the touch first.
    scene()->addChild(below, -1);
    int reached = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&reached](Touch*, Event*) {
        ++reached;
        return true;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, below);
    tap({200, 300});
    EXPECT_EQ(reached, 0);
    // This point misses the item, so the menu lets the touch go and the layer's listener counts
    // it.
    tap({500, 900});
    EXPECT_EQ(reached, 1);
}

TEST_F(MenuTest, PlainNodeServesAsTheSelectedImageAndCallbackMayRemoveTheMenu) {
    Sprite* normal = Sprite::create("menu/normal.png");
    Node* shrunk = Node::create();
    Sprite* inner = Sprite::create("menu/normal.png");
    inner->setScale(0.95f);
    // (50, 20) is the centre of the 100 x 40 button, so the smaller picture shrinks around the
    // middle.
    inner->setPosition(50, 20);
    shrunk->addChild(inner);
    auto* button = MenuItemSprite::create(normal, shrunk, nullptr, [this](Ref*) {
        ++presses;
        // The menu is removed while its own touch is still being handled. After the release the
        // test touches neither the menu nor the button, and the closing step() checks that a frame
        // still runs.
        menu->removeFromParent();
    });
    button->setPosition(500, 500);
    menu->addChild(button);
    EXPECT_EQ(button->getContentSize(), Size(100, 40));
    touchDown({500, 500});
    EXPECT_TRUE(shrunk->isVisible());
    EXPECT_FALSE(normal->isVisible());
    touchUp({500, 500});
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
    step();
}

TEST_F(MenuTest, DefaultMenuStandsInTheMiddleOfTheScreen) {
    Menu* centred = Menu::create();
    // The middle of a 720 x 1280 screen. As the anchor is ignored, the menu's local origin lies
    // there and items are placed relative to it.
    EXPECT_EQ(centred->getPosition(), Vec2(360, 640));
    EXPECT_TRUE(centred->isIgnoreAnchorPointForPosition());
}
