/*
 * Gives each test a freshly reset Director with a new scene, a captured log and an audio engine
 * that records its calls. Touches go straight to the event dispatcher and frames run only when
 * step() asks for them, so a test alternates input and frames, then inspects the tree, the log or
 * the sounds. The searches for one node go through findAll and return the first match, or null.
 */
#include "tests/support/EngineFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/runtime/EventDispatcher.h"
#include "engine/runtime/FileUtils.h"
#include "engine/scene/Sprite.h"

using engine::Director;

void EngineFixture::SetUp() {
    capturedLog.clear();
    // The sink holds this fixture's pointer, so TearDown has to replace it before the fixture is
    // destroyed.
    engine::setLogSink([this](const std::string& line) { capturedLog.push_back(line); }, true);
    Director::getInstance()->reset();
    setScreenSize(Director::kDesignWidth, Director::kDesignHeight);
    engine::FileUtils::getInstance()->setAssetRoot(MINIGAMES_TEST_ASSET_DIR);
    engine::Audio::set(std::make_unique<engine::NullAudioEngine>());
    // The same seed before every test makes draws from lrand48 repeat from run to run.
    srand48(1);
    Director::getInstance()->runWithScene(engine::Scene::create());
}

void EngineFixture::TearDown() {
    // Tears the test's tree down now, so a leak or a dangling pointer shows in this test.
    Director::getInstance()->reset();
    // Comes after the reset, so lines logged while the tree is torn down still reach capturedLog.
    engine::setLogSink({});
}

void EngineFixture::setScreenSize(float width, float height) {
    Director::getInstance()->setFrameSize(width, height);
}

void EngineFixture::step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) {
        loop.runFrame(dt);
    }
}

// Both events arrive with no frame between them; whatever the tap starts over time needs a step()
// afterwards.
void EngineFixture::tap(const engine::Vec2& point) {
    touchDown(point);
    touchUp(point);
}

void EngineFixture::touchDown(const engine::Vec2& point, int id) {
    Director::getInstance()->getEventDispatcher()->dispatchTouchBegan(id, point);
}

void EngineFixture::touchMove(const engine::Vec2& point, int id) {
    Director::getInstance()->getEventDispatcher()->dispatchTouchMoved(id, point);
}

void EngineFixture::touchUp(const engine::Vec2& point, int id) {
    Director::getInstance()->getEventDispatcher()->dispatchTouchEnded(id, point);
}

engine::Vec2 EngineFixture::centreOf(engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

engine::Rect EngineFixture::worldBoxOf(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    const engine::Vec2 a = node->convertToWorldSpace({0.0f, 0.0f});
    const engine::Vec2 b = node->convertToWorldSpace({size.width, size.height});
    // The minimum and the absolute difference keep the size positive when a node is mirrored:
    // corners (300, 100) and (200, 180) give origin (200, 100) and size 100 x 80.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

engine::MenuItemSprite* EngineFixture::buttonWithText(const std::string& text, engine::Node* root) const {
    for (engine::Label* label : findAll<engine::Label>(root)) {
        if (label->getString() == text) {
            // Only a label directly under a button counts; the same text elsewhere is passed over
            // and the search goes on.
            if (auto* button = dynamic_cast<engine::MenuItemSprite*>(label->getParent())) {
                return button;
            }
        }
    }
    return nullptr;
}

engine::MenuItemSprite* EngineFixture::buttonWithImage(const std::string& image, engine::Node* root) const {
    for (engine::MenuItemSprite* button : findAll<engine::MenuItemSprite>(root)) {
        auto* picture = dynamic_cast<engine::Sprite*>(button->getNormalImage());
        // The cast gives null for a missing picture or one that is no Sprite, and such buttons are
        // skipped.
        if (picture && picture->getImagePath() == image) {
            return button;
        }
    }
    return nullptr;
}

void EngineFixture::press(engine::Node* node) {
    // A fatal assertion leaves only this function: the test is marked failed, but its caller
    // carries on unless it checks.
    ASSERT_NE(node, nullptr);
    tap(centreOf(node));
}

void EngineFixture::pressText(const std::string& text, engine::Node* root) {
    press(buttonWithText(text, root));
}

std::vector<std::string> EngineFixture::effectsPlayed() {
    std::vector<std::string> paths;
    auto* audio = dynamic_cast<engine::NullAudioEngine*>(engine::Audio::get());
    if (!audio) {
        // With another audio engine installed nothing was recorded here, so the list is empty and
        // played() answers false.
        return paths;
    }
    for (const auto& call : audio->getCalls()) {
        if (call.kind == engine::NullAudioEngine::Call::Kind::PlayEffect) {
            paths.push_back(call.path);
        }
    }
    return paths;
}

bool EngineFixture::played(const std::string& path) {
    const std::vector<std::string> effects = effectsPlayed();
    return std::find(effects.begin(), effects.end(), path) != effects.end();
}

// Repeats count separately, since effectsPlayed() keeps one entry for each play.
int EngineFixture::effectCount(const std::string& path) {
    const std::vector<std::string> effects = effectsPlayed();
    return static_cast<int>(std::count(effects.begin(), effects.end(), path));
}

engine::Scene* EngineFixture::scene() const {
    return Director::getInstance()->getRunningScene();
}

std::vector<std::string> EngineFixture::labelTexts(engine::Node* root) const {
    std::vector<std::string> texts;
    for (engine::Label* label : findAll<engine::Label>(root)) {
        texts.push_back(label->getString());
    }
    return texts;
}

engine::Label* EngineFixture::findLabel(const std::string& text) const {
    for (engine::Label* label : findAll<engine::Label>()) {
        if (label->getString() == text) {
            return label;
        }
    }
    return nullptr;
}

bool EngineFixture::logContains(const std::string& fragment) const {
    for (const std::string& line : capturedLog) {
        // The fragment must lie within a single logged line; text split over two is not found.
        if (line.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}
