#pragma once

#include <string>
#include <vector>

#include "app/InterfaceJNI.h"
#include "engine/host/HostBridge.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "tests/gui/base/ProbeGame.h"
#include "tests/support/EngineFixture.h"

/// The engine fixture plus what the screen tests share: a probe game in the scene, buttons found
/// the way a player finds them (by their text or their picture) and pressed by a tap on them.
class FrameworkFixture : public EngineFixture {
protected:
    /// Host call-outs land in the current game's journal as "callOut <id>", in order with its hooks.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::HostBridge::setDesktopHandler(InterfaceJNI::kHostClass, InterfaceJNI::kCallOutMethod,
                                              [this](int id, const std::string&) {
                                                  ASSERT_NE(game, nullptr);
                                                  game->journal.push_back("callOut " + std::to_string(id));
                                              });
    }
    void TearDown() override {
        engine::HostBridge::clearDesktopHandlers();
        EngineFixture::TearDown();
    }

    ProbeGame* addGame(ProbeGame::Screens screens) {
        game = ProbeGame::create(std::move(screens));
        scene()->addChild(game);
        step();
        return game;
    }

    /// The world position of node's centre.
    static engine::Vec2 centreOf(engine::Node* node) {
        const engine::Size& size = node->getContentSize();
        return node->convertToWorldSpace({size.width / 2, size.height / 2});
    }

    /// The button carrying text below root, or null.
    engine::MenuItemSprite* buttonWithText(const std::string& text, engine::Node* root = nullptr) const {
        for (engine::Label* label : findAll<engine::Label>(root)) {
            if (label->getString() == text) {
                if (auto* button = dynamic_cast<engine::MenuItemSprite*>(label->getParent())) {
                    return button;
                }
            }
        }
        return nullptr;
    }

    /// The button whose normal picture is image below root, or null.
    engine::MenuItemSprite* buttonWithImage(const std::string& image, engine::Node* root = nullptr) const {
        for (engine::MenuItemSprite* button : findAll<engine::MenuItemSprite>(root)) {
            auto* picture = dynamic_cast<engine::Sprite*>(button->getNormalImage());
            if (picture && picture->getImagePath() == image) {
                return button;
            }
        }
        return nullptr;
    }

    /// Taps the middle of button; fails the test when there is none.
    void press(engine::MenuItemSprite* button) {
        ASSERT_NE(button, nullptr);
        tap(centreOf(button));
    }
    void pressText(const std::string& text, engine::Node* root = nullptr) {
        press(buttonWithText(text, root));
    }

    template <class T> size_t countInTree() const { return findAll<T>().size(); }

    ProbeGame* game = nullptr;
};
