#pragma once

#include <cstdint>

/// One place of game G4's row, copied by value everywhere. A default record is a gap.
struct st_G4_Ground {
    /// What occupies the place. The numbers also name the ground pictures ("g4/g1_1.png" ...).
    enum GroundType : int32_t {
        GAP = 0,      // no ground: landing here is a fall
        GROUND_1 = 1, // the three styles differ only in their pictures and how often they come
        GROUND_2 = 2,
        GROUND_3 = 3,
    };

    GroundType type = GAP;
    int32_t hasClock = 0; // 1: the ground carries a clock worth five seconds

    bool operator==(const st_G4_Ground&) const = default;
};
