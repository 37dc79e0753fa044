/*
 * Checks an image's sides and its pixel count, and words the refusal.
 */
#include "engine/runtime/ImageLimits.h"

namespace engine {

std::string imageSizeRefusal(unsigned long width, unsigned long height, int maxSide) {
    const auto side = static_cast<unsigned long>(maxSide);
    // A 4096 x 4096 image passes the default side limit but is refused for its 16777216 pixels.
    if (width > side || height > side || width * height > static_cast<unsigned long>(kMaxImagePixels)) {
        return "image of " + std::to_string(width) + " x " + std::to_string(height) + " pixels is too large";
    }
    return {};
}

} // namespace engine
