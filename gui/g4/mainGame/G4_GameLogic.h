#pragma once

#include <vector>

#include "gui/g4/mainGame/st_G4_Ground.h"

/// The rules of game G4, with no drawing: the score, the countdown, the queue of places ahead and
/// their generator, and whether a jump or a double jump lands on ground. One instance for the whole
/// run, main thread only.
///
/// The queue: element 0 is the place the runner stands on, 1, 2, ... the places ahead in order. After
/// a reset and after every complete action of the player (a jump or double jump followed by one new
/// place per place advanced, or the recovery after a fall) it holds 10 records. A gap is always
/// followed by a GROUND_1 without a clock.
class G4_GameLogic {
public:
    /// The single instance, created and init()ed at the first call; never destroyed.
    static G4_GameLogic* getInstance();

    G4_GameLogic(const G4_GameLogic&) = delete;
    G4_GameLogic& operator=(const G4_GameLogic&) = delete;

    /// Makes room for the queue at its longest; true.
    bool init();
    /// A new game: score 0, 20 seconds, a new queue of 10 places. Returns the queue.
    const std::vector<st_G4_Ground>& resetGame();
    /// Generates the next place from the current score's stage, appends it and returns a copy.
    st_G4_Ground addGround();
    /// Leaves element 0 and lands on the next place: false on a gap (which stays at the front, no
    /// point); otherwise a clock there adds 5 seconds, one point, true.
    bool jump();
    /// Leaves elements 0 and 1 and lands on the place after: false on a gap; otherwise a clock there
    /// adds 5 seconds, two points, true. The place jumped over is never looked at.
    bool doubleJump();
    /// time += delta seconds, never below 0.
    void updateTime(float delta);
    int getScore() const { return score; }
    float getTime() const { return time; }
    const std::vector<st_G4_Ground>& getGrounds() const { return grounds; }

private:
    friend class G4TestAccess;
    G4_GameLogic() = default;

    /// Lands on element 0 after it became the front: the shared end of jump and doubleJump.
    bool land(int points);

    int score = 0;
    float time = 0.0f; // seconds
    std::vector<st_G4_Ground> grounds;
};
