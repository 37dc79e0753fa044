#pragma once

#include <cstdint>
#include <cstdlib>
#include <functional>

#include <gtest/gtest.h>

/// Sets the C library's 48-bit generator so that the coming lrand48() results are known, to test
/// every draw value of a weighted choice exactly. lrand48 steps X = (a X + c) mod 2^48 and returns the
/// top 31 bits of the new X; seed48 sets X and restores the standard a and c.
class Lrand48Script {
public:
    /// The next lrand48() gives first (0 to 2^31 - 1); the one after it a value that satisfies
    /// second (any value when empty), which is returned.
    static long force(long first, const std::function<bool(long)>& second = {}) {
        const uint64_t inverse = inverseOfA();
        for (uint64_t low = 0; low < (uint64_t{1} << kDroppedBits); ++low) {
            const uint64_t next = (static_cast<uint64_t>(first) << kDroppedBits) | low;
            const long after = static_cast<long>(((kA * next + kC) & kMask) >> kDroppedBits);
            if (!second || second(after)) {
                const uint64_t state = (inverse * (next - kC)) & kMask;
                unsigned short words[3] = {static_cast<unsigned short>(state & 0xffff),
                                           static_cast<unsigned short>((state >> 16) & 0xffff),
                                           static_cast<unsigned short>((state >> 32) & 0xffff)};
                seed48(words);
                return after;
            }
        }
        ADD_FAILURE() << "no state gives " << first << " and a second draw as asked";
        return -1;
    }

private:
    static constexpr uint64_t kA = 0x5DEECE66DULL;
    static constexpr uint64_t kC = 0xB;
    static constexpr uint64_t kMask = (uint64_t{1} << 48) - 1;
    static constexpr int kDroppedBits = 17;

    /// a^-1 mod 2^64 by Newton's iteration; each round doubles the correct low bits (a x a = 1 mod 8).
    static uint64_t inverseOfA() {
        uint64_t inverse = kA;
        for (int round = 0; round < 5; ++round) {
            inverse *= 2 - kA * inverse;
        }
        return inverse;
    }
};
