#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"
#include "engine/director/Director.h"
#include "engine/director/HostLoop.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

/// A fresh headless engine per test: the Director reset, a 720 x 1280 screen, the generated asset
/// tree as asset root, a recording null audio engine, the log kept in logLines() instead of
/// printed, srand48(1), and an empty running scene.
///
/// A game's fixture derives from it and uses the shared helpers rather than its own copies: find
/// a button the way a player does, by its text (buttonWithText) or its picture (buttonWithImage),
/// and tap its centre (press, pressText); centreOf gives any node's centre on screen;
/// effectsPlayed, played and effectCount tell the sound effects heard so far. A fixture that adds
/// its own centreOf overload (for a board cell, say) keeps these visible with
/// `using EngineFixture::centreOf;`.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// The screen in pixels; the visible size follows with the fixed-height policy.
    void setScreenSize(float width, float height);
    /// Runs frames through the host loop (with nothing to draw on) with a fixed dt.
    void step(int frames = 1, float dt = 1.0f / 60);
    /// A touch that begins and ends at point, dispatched at once (no frame stepped).
    void tap(const engine::Vec2& point);
    void touchDown(const engine::Vec2& point, int id = 0);
    void touchMove(const engine::Vec2& point, int id = 0);
    void touchUp(const engine::Vec2& point, int id = 0);

    /// The world position of the middle of node's content.
    static engine::Vec2 centreOf(engine::Node* node);
    /// The world rectangle of node's content, for layouts that rotate none of its ancestors.
    static engine::Rect worldBoxOf(const engine::Node* node);
    /// The first button below root (the running scene by default) with a label showing exactly
    /// text as its child, or null.
    engine::MenuItemSprite* buttonWithText(const std::string& text, engine::Node* root = nullptr) const;
    /// The first button below root whose normal picture is a sprite of image, or null.
    engine::MenuItemSprite* buttonWithImage(const std::string& image, engine::Node* root = nullptr) const;
    /// Taps the centre of node; fails the test when node is null.
    void press(engine::Node* node);
    void pressText(const std::string& text, engine::Node* root = nullptr);
    /// The paths of the sound effects the null audio engine recorded (since SetUp, or since its
    /// last clearCalls), in order; empty when another audio engine is installed.
    static std::vector<std::string> effectsPlayed();
    /// Whether effectsPlayed holds path.
    static bool played(const std::string& path);
    /// How many times effectsPlayed holds path.
    static int effectCount(const std::string& path);

    engine::Scene* scene() const;
    /// Every node of type T below root (the running scene by default), depth first, in child order;
    /// root itself included when it is a T.
    template <class T> std::vector<T*> findAll(engine::Node* root = nullptr) const {
        std::vector<T*> found;
        collect(root ? root : scene(), [&found](engine::Node* node) {
            if (auto* match = dynamic_cast<T*>(node)) {
                found.push_back(match);
            }
        });
        return found;
    }
    template <class T> T* findFirst(engine::Node* root = nullptr) const {
        std::vector<T*> all = findAll<T>(root);
        return all.empty() ? nullptr : all.front();
    }
    /// The texts of every label below root, in tree order.
    std::vector<std::string> labelTexts(engine::Node* root = nullptr) const;
    /// The first label showing exactly text, or null.
    engine::Label* findLabel(const std::string& text) const;
    /// Log lines written since SetUp.
    const std::vector<std::string>& logLines() const { return capturedLog; }
    /// Whether a log line contains fragment.
    bool logContains(const std::string& fragment) const;

private:
    template <class F> static void collect(engine::Node* node, F&& visit) {
        if (!node) {
            return;
        }
        visit(node);
        for (const auto& child : node->getChildren()) {
            collect(child.get(), visit);
        }
    }

    std::vector<std::string> capturedLog;
    engine::HostLoop loop{*engine::Director::getInstance()};
};
