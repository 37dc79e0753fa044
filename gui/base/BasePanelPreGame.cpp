/*
 * Fills the start screen from the shared panel menu.
 */
#include "gui/base/BasePanelPreGame.h"

#include "engine/scene/MenuItemSprite.h"
#include "gui/base/OverlayKit.h"

namespace {

constexpr float kGiftY = 130.0f; // in panel coordinates

} // namespace

void BasePanelPreGame::initData() {
    const PanelMenuButtons buttons =
        OverlayKit::addPanelMenu(this, look, "MAIN MENU", "START GAME", "MORE GAMES", kGiftY);
    startBtn = buttons.upper;
    // `bindButtons()` covers only the start and gift fields, so this button gets its handler here.
    buttons.lower->setCallback([this](engine::Ref* sender) { onAdsBtnClicked(sender); });
    adsBtn = buttons.gift;
}
