/*
 * Turns the player's keys into actions on the current game view and keeps no state of its own.
 * Pausing and the main-action tap both go through playedView, so a null view or one that does not
 * accept input is left alone. Declining a continue screen tests the view directly instead, and
 * back tries it before pausing.
 */
#include "app/shell/GameControls.h"

#include "app/SoundManager.h"
#include "app/shell/GameCatalog.h"
#include "engine/director/Director.h"
#include "engine/runtime/EventDispatcher.h"
#include "gui/base/BaseMainGame.h"

BaseMainGame* GameControls::playedView(BaseMainGame* view) {
    return view && view->acceptsInput() ? view : nullptr;
}

bool GameControls::pauseIfPlayed(BaseMainGame* view) {
    BaseMainGame* played = playedView(view);
    if (played) {
        played->pauseGame();
    }
    return played != nullptr;
}

bool GameControls::declineIfAskingToContinue(BaseMainGame* view) {
    if (!view || !view->isRoundInPlay() || !view->isAskingToContinue()) {
        return false;
    }
    view->declineToContinue();
    return true;
}

bool GameControls::back(BaseMainGame* view) {
    // The order matters: || stops at the first taker, so one press that closes a dialog does not
    // also decline or pause the game beneath it.
    return engine::Director::getInstance()->getEventDispatcher()->dispatchBackKey() ||
           declineIfAskingToContinue(view) || pauseIfPlayed(view);
}

void GameControls::toggleSound() {
    SoundManager* sound = SoundManager::getInstance();
    // If either switch is on, both go off: with music off and effects on, the first press silences
    // everything and the next turns both on.
    const bool on = !(sound->getMusicEnabled() || sound->getSoundEnabled());
    sound->setMusicEnabled(on);
    sound->setSoundEnabled(on);
    // Muted music is stopped, not paused, so that coming back from the background (which resumes
    // whatever was paused) cannot bring it back; unmuted, the current game's music starts again.
    if (on) {
        sound->playRequestedMusic();
    } else {
        sound->holdMusic();
    }
}

void GameControls::pressMainAction(BaseMainGame* view, int game) {
    const GameCatalogEntry* entry = GameCatalog::find(game);
    if (!playedView(view) || !entry || !entry->mainTap) {
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 point{visible.width * entry->mainTap->x, visible.height * entry->mainTap->y};
    // Both halves are queued at the same point to make a whole tap; without the second, touch 100
    // would stay down.
    director->queueTouch(engine::TouchPhase::Began, kKeyTouchId, point);
    director->queueTouch(engine::TouchPhase::Ended, kKeyTouchId, point);
}
