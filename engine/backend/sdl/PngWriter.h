#pragma once

#include <cstdint>
#include <string>

namespace engine {

/// Writes images as PNG files.
class PngWriter {
public:
    /// Writes width x height RGB pixels (3 bytes each, rows from the top, rowBytes apart). False, with
    /// one log line naming the file, when it cannot be written.
    [[nodiscard]] static bool writeRgb(const std::string& path, int width, int height, const uint8_t* pixels,
                                       int rowBytes);
    /// The same from width x height RGBA pixels packed in rows from the top; the alpha is left out.
    [[nodiscard]] static bool writeRgbaAsRgb(const std::string& path, int width, int height,
                                             const uint8_t* rgba);
};

} // namespace engine
