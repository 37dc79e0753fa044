#pragma once

class BaseMainGame;

/// What a host does to the game on screen for the player's keys and for the app leaving the screen,
/// the same on every host that has them (the desktop window, the web page, the phone). Each takes the current
/// game's main view, or null when no game is shown.
class GameControls {
public:
    GameControls() = delete;

    /// The touch id of the taps that keys make: neither a mouse (0) nor one of the fingers (1 and up).
    static constexpr int kKeyTouchId = 100;

    /// view while a round of it is being played (not before its start, paused, ended or asking to
    /// continue), else null.
    static BaseMainGame* playedView(BaseMainGame* view);
    /// Pauses a round being played, so its pause screen waits for the player (the back key, or the
    /// app leaving the screen). Whether it paused; false on any other screen of a game.
    static bool pauseIfPlayed(BaseMainGame* view);
    /// Back on a continue screen presses its close button (the end screen with the score), since
    /// leaving would lose the round. Whether view was asking to continue.
    static bool declineIfAskingToContinue(BaseMainGame* view);
    /// The back key on a game's screens: an open dialog takes it first (the event dispatcher's back
    /// key), then a continue screen is declined, then a round being played pauses. Whether one of them
    /// took it; false on a start, pause or end screen, which the host leaves.
    static bool back(BaseMainGame* view);
    /// M: both sound switches off (the music stopped), or both on again (the music the current game
    /// asked for, from its start). Not stored.
    static void toggleSound();
    /// Enter or Space: taps the main action of game (its number) while view is being played, where
    /// the game has one besides its on-screen buttons (its entry's mainTap: G4's right half, H4's
    /// leap); queued for the next frame.
    static void pressMainAction(BaseMainGame* view, int game);
};
