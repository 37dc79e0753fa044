#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/runtime/ImageLimits.h"

namespace engine {
class MainThreadQueue;
} // namespace engine

/// Turns image files from outside (downloads) into RGBA pixels: PNG through the engine's decoder,
/// JPEG through libjpeg, recognised by their first bytes. Anything else, anything larger than the
/// engine's image limits (engine/runtime/ImageLimits.h) and anything that fails to decode is refused
/// with the reason.
class ImageDecoder {
public:
    static constexpr size_t kMaxFileBytes = engine::kMaxImageFileBytes;
    static constexpr int kMaxSide = engine::kMaxImageSide;           // pixels
    static constexpr long long kMaxPixels = engine::kMaxImagePixels; // width * height

    struct Image {
        int width = 0;
        int height = 0;
        /// Straight RGBA, rows from the top; empty when refused.
        std::vector<uint8_t> pixels;
        /// Why the bytes were refused; empty on success.
        std::string error;

        bool ok() const { return error.empty(); }
    };

    using Completion = std::function<void(Image image)>;

    ImageDecoder() = delete;

    /// Decodes on the calling thread; a side over maxSide (at most kMaxSide) is refused.
    [[nodiscard]] static Image decode(const std::vector<char>& bytes, int maxSide = kMaxSide);

    /// Decodes on the decoder's own thread (started on first use, shared by every call, kept for the
    /// rest of the run); done runs later on the main thread through queue, in the order of the calls.
    /// Main thread only.
    static void decodeAsync(std::vector<char> bytes, int maxSide, engine::MainThreadQueue* queue,
                            Completion done);
};
