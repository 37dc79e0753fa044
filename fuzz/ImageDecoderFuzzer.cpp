// The decoder of downloaded pictures against arbitrary bytes: it never crashes, and a picture it
// accepts has a size within the limits and exactly four bytes of pixels for each pixel.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "utils/ImageDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ImageDecoder::Image image = ImageDecoder::decode(std::vector<char>(data, data + size));
    if (!image.ok()) {
        return 0;
    }
    const bool sized = image.width > 0 && image.height > 0 && image.width <= ImageDecoder::kMaxSide &&
                       image.height <= ImageDecoder::kMaxSide;
    if (!sized || image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4) {
        std::abort();
    }
    return 0;
}
