#pragma once

#include <cassert>
#include <cstdlib>
#include <vector>

#include "gui/g4/mainGame/G4_Constants.h"
#include "gui/g4/mainGame/str_RandomEntity.h"

/// Weighted random choice over str_RandomEntity records, drawn from lrand48.
template <typename T> class RandomUtil {
public:
    RandomUtil() = delete;

    /// One value of list, chosen with one draw in hundredths of the total weight. Entries of zero or
    /// negative weight are never chosen. The draw r falls to the first entry whose inclusive range
    /// [acc, acc + weight x 100] holds it, so with whole hundredths the first entry gets one draw value
    /// more than its share and the last one fewer. list must hold at least 0.01 of positive weight.
    static T randomFromVector(const std::vector<str_RandomEntity<T>>& list) {
        float total = 0.0f;
        long chosen = 0; // entries of positive weight
        for (const str_RandomEntity<T>& entry : list) {
            if (entry.weight > 0.0f) {
                total += entry.weight;
                ++chosen;
            }
        }
        const int n = static_cast<int>(total * g4::kWeightScale);
        assert(n > 0 && "randomFromVector: give at least one entry a positive weight of 0.01 or more");
        const long r = lrand48() % n;
        const auto drawn = static_cast<float>(r);
        float acc = 0.0f;
        for (const str_RandomEntity<T>& entry : list) {
            if (entry.weight <= 0.0f) {
                continue;
            }
            const float span = entry.weight * g4::kWeightScale;
            if (acc <= drawn && drawn <= acc + span) {
                return entry.value;
            }
            acc += span;
        }
        // Only float rounding of the running sum can leave the draw unclaimed.
        long pick = lrand48() % chosen;
        for (const str_RandomEntity<T>& entry : list) {
            if (entry.weight > 0.0f && pick-- == 0) {
                return entry.value;
            }
        }
        return list.front().value;
    }
};
