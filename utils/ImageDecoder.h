#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class MainThreadQueue;
} // namespace engine

/// Turns image files from outside (downloads) into RGBA pixels: PNG through libpng, JPEG through
/// libjpeg, recognised by their first bytes. Anything else, anything larger than the limits below
/// and anything that fails to decode is refused with the reason.
class ImageDecoder {
public:
    static constexpr size_t kMaxFileBytes = 4 * 1024 * 1024;
    static constexpr int kMaxSide = 4096;             // pixels
    static constexpr long long kMaxPixels = 16000000; // width * height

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

    /// Decodes on the calling thread.
    [[nodiscard]] static Image decode(const std::vector<char>& bytes);

    /// Decodes on the decoder's own thread (started on first use, shared by every call, kept for the
    /// rest of the run); done runs later on the main thread through queue, in the order of the calls.
    /// Main thread only.
    static void decodeAsync(std::vector<char> bytes, engine::MainThreadQueue* queue, Completion done);
};
