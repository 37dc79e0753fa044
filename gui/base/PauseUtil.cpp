/*
 * Builds the pause screen from the shared panel menu in the H4 look.
 */
#include "gui/base/PauseUtil.h"

#include "gui/base/OverlayFactory.h"
#include "gui/base/OverlayKit.h"
#include "gui/base/PanelLook.h"

namespace {

constexpr float kGiftY = 120.0f; // in panel coordinates

} // namespace

PauseUtil* PauseUtil::create(BaseMainGame* game) {
    return createOverlay<PauseUtil>(game);
}

void PauseUtil::initData() {
    setContentSize(OverlayKit::visibleSize());
    const PanelMenuButtons buttons =
        OverlayKit::addPanelMenu(this, kH4PanelLook, "PAUSE", "CONTINUE", "RESTART", kGiftY);
    // Only the fields are filled here; `bindButtons()` runs after this method and attaches the
    // handlers.
    resumeBtn = buttons.upper;
    restartBtn = buttons.lower;
    adsBtn = buttons.gift;
}
