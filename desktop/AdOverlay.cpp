/*
 * Keeps a panel outside the game's scene and claims the touches that begin on it. The panel's
 * existence is the shown state: show builds it, hide drops it, and draw turns it into a fresh list
 * each frame.
 */
#include "desktop/AdOverlay.h"

#include "engine/base/AffineTransform.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"

namespace {

constexpr engine::Color4B kDim{0, 0, 0, 200};
constexpr const char* kFont = "fonts/UVNBanhMi.TTF";
constexpr float kMessageSize = 40.0f; // points
constexpr float kHintSize = 28.0f;    // points
constexpr float kLineGap = 70.0f;     // points between the message and the hint

} // namespace

void AdOverlay::show() {
    // A repeated call keeps the panel already up.
    if (panel) {
        return;
    }
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    panel = engine::LayerColor::create(kDim, visible.width, visible.height);
    auto* message = engine::Label::createWithTTF(
        kMessage, kFont, kMessageSize, engine::Size(visible.width - 80, 0), engine::TextHAlignment::CENTER);
    // The lines sit 35 points above and below the centre, 70 apart.
    message->setPosition(visible.width / 2, visible.height / 2 + kLineGap / 2);
    panel->addChild(message);
    auto* hint = engine::Label::createWithTTF(kHint, kFont, kHintSize);
    hint->setPosition(visible.width / 2, visible.height / 2 - kLineGap / 2);
    panel->addChild(hint);
}

void AdOverlay::hide() {
    // ownTouches is kept, so another finger that began on the panel does not reach the game with
    // its next event.
    panel = nullptr;
    list.clear();
}

bool AdOverlay::filterTouch(engine::TouchPhase phase, int id) {
    if (phase == engine::TouchPhase::Began) {
        if (!panel) {
            return false;
        }
        ownTouches.insert(id);
        return true;
    }
    if (!ownTouches.contains(id)) {
        return false;
    }
    ownTouches.erase(id);
    // Only a completed click closes the panel; a cancelled touch is claimed but leaves it up.
    if (phase == engine::TouchPhase::Ended) {
        hide();
    }
    return true;
}

const engine::DrawList& AdOverlay::draw() {
    list.clear();
    if (panel) {
        panel->visit(list, engine::AffineTransform::IDENTITY, true, 255, engine::Color3B::WHITE);
    }
    return list;
}
