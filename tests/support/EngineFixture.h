#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Vec2.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

/// A fresh headless engine per test: the Director reset, a 720 x 1280 screen, the generated asset
/// tree as asset root, a recording null audio engine, the log kept in logLines() instead of
/// printed, srand48(1), and an empty running scene.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// The screen in pixels; the visible size follows with the fixed-height policy.
    void setScreenSize(float width, float height);
    /// Runs frames through Director::mainLoop with a fixed dt.
    void step(int frames = 1, float dt = 1.0f / 60);
    /// A touch that begins and ends at point, dispatched at once (no frame stepped).
    void tap(const engine::Vec2& point);
    void touchDown(const engine::Vec2& point, int id = 0);
    void touchMove(const engine::Vec2& point, int id = 0);
    void touchUp(const engine::Vec2& point, int id = 0);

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
    const std::vector<std::string>& logLines() const { return lines; }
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

    std::vector<std::string> lines;
};
