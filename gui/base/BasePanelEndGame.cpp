/*
 * Builds the end screen from its layout and turns a tap outside the panel into a restart where the
 * layout allows it. The nodes hang in a chain, screen to panel to score frame to label, so each
 * position is in its parent's coordinates.
 */
#include "gui/base/BasePanelEndGame.h"

#include <string>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "gui/base/CheckTouch.h"
#include "gui/base/OverlayKit.h"

namespace {

constexpr engine::Color4B kDarkVeil{0, 0, 0, 150};
constexpr std::string_view kCloseImage = "common/close.png";
constexpr std::string_view kCaptionImage = "common/score.png";
constexpr engine::Vec2 kClosePosition{460.0f, 490.0f}; // in panel coordinates
constexpr float kCaptionY = 400.0f;
constexpr float kScoreFrameY = 280.0f;
constexpr float kGiftY = 130.0f;
constexpr float kScoreSize = 52.0f;
constexpr std::string_view kScorePlaceholder = "10000";

} // namespace

void BasePanelEndGame::initData() {
    // Replaces the lighter veil of alpha 100 that `BaseOverlay::init` has already set before
    // calling here.
    initWithColor(kDarkVeil);
    setContentSize(OverlayKit::visibleSize());

    bgPanel = OverlayKit::addPanel(this, layout.look.panelImage);
    OverlayKit::addTitle(bgPanel, layout.title);
    auto* menu = OverlayKit::addMenu(bgPanel);
    // The close button fills `restartBtn`, which `bindButtons()` later ties to the restart
    // handler.
    restartBtn = OverlayKit::addFadedButton(menu, kCloseImage, kClosePosition);

    const float middle = bgPanel->getContentSize().width / 2;
    auto* caption = engine::Sprite::create(std::string(kCaptionImage));
    caption->setPosition(middle, kCaptionY);
    bgPanel->addChild(caption);

    auto* frame = engine::Sprite::create(std::string(layout.scoreFrameImage));
    frame->setPosition(middle, kScoreFrameY);
    bgPanel->addChild(frame);
    scoreLabel = OverlayKit::addText(frame, kScorePlaceholder, kScoreSize,
                                     OverlayKit::centreOf(frame, layout.scoreRaise));

    adsBtn = OverlayKit::addGiftButton(menu, layout.look, {middle, kGiftY});
}

void BasePanelEndGame::onTouchEnded(engine::Touch* touch, engine::Event*) {
    // The panel's edges count as inside, so a tap ending exactly on them does not restart.
    if (layout.outsideTapRestarts && !CheckTouch::checkTouch(bgPanel, touch)) {
        onRestartBtnClicked(this);
    }
}
