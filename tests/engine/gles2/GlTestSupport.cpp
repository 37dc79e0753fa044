/*
 * Measures how far two RGBA pictures are apart as one number, so that a test can hold whole
 * pictures against a single limit.
 */
#include "tests/engine/gles2/GlTestSupport.h"

#include <cassert>
#include <cmath>

double rmsDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    assert(a.size() == b.size() && "rmsDifference compares pictures of one size");
    double sum = 0.0;
    size_t channels = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        // Every fourth byte is alpha and stays out, so channels ends at three per pixel.
        if (i % 4 == 3) {
            continue;
        }
        double d = static_cast<double>(a[i]) - static_cast<double>(b[i]);
        sum += d * d;
        ++channels;
    }
    // Two empty pictures count as equal; the check keeps the division from meeting a zero.
    return channels ? std::sqrt(sum / static_cast<double>(channels)) / 255.0 : 0.0;
}
