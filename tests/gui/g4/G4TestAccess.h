#pragma once

#include <vector>

#include "gui/g4/mainGame/G4_GameLogic.h"

/// Puts the rules in states that the generator gives only by chance: a chosen row, a score.
class G4TestAccess {
public:
    static void setGrounds(const std::vector<st_G4_Ground>& grounds) {
        G4_GameLogic::getInstance()->grounds = grounds;
    }
    static void setScore(int score) { G4_GameLogic::getInstance()->score = score; }
};

/// Short names for the rows the tests build.
inline st_G4_Ground place(st_G4_Ground::GroundType type, int clock = 0) {
    st_G4_Ground ground;
    ground.type = type;
    ground.hasClock = clock;
    return ground;
}
inline const st_G4_Ground kGap = place(st_G4_Ground::GAP);
inline const st_G4_Ground kG1 = place(st_G4_Ground::GROUND_1);
inline const st_G4_Ground kG2 = place(st_G4_Ground::GROUND_2);
inline const st_G4_Ground kG3 = place(st_G4_Ground::GROUND_3);
