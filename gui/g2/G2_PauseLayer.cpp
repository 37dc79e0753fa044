/*
 * Builds a pause screen from two buttons that share one picture and differ in their text, kept in
 * the inherited resumeBtn and restartBtn.
 */
#include "gui/g2/G2_PauseLayer.h"

#include "engine/scene/MenuItemSprite.h"
#include "gui/base/OverlayFactory.h"
#include "gui/base/OverlayKit.h"

namespace {

constexpr std::string_view kButtonImage = "bg.png";
constexpr float kTextSize = 30.0f;
constexpr float kButtonGap = 10.0f; // points between each button and the screen's centre

} // namespace

G2_PauseLayer* G2_PauseLayer::create(BaseMainGame* game) {
    return createOverlay<G2_PauseLayer>(game);
}

void G2_PauseLayer::initData() {
    setContentSize(OverlayKit::visibleSize());
    auto* menu = OverlayKit::addMenu(this);
    resumeBtn = OverlayKit::addShrunkButton(menu, kButtonImage, "Resume", kTextSize);
    restartBtn = OverlayKit::addShrunkButton(menu, kButtonImage, "Restart", kTextSize);
    // The gap counts from the centre to each button, so the two stand 2 x 10 = 20 points apart.
    OverlayKit::placePairAroundCentre(resumeBtn, restartBtn, kButtonGap);
}
