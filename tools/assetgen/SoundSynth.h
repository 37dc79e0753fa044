#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

/// Plain PCM synthesis of the pack's sound effects and tunes: mono, 16 bit, 44.1 kHz.
class SoundSynth {
public:
    static constexpr int kRate = 44100; // samples per second

    /// A short effect; `clip` is one of the names the manifest's sound recipe accepts.
    [[nodiscard]] static std::vector<int16_t> clip(const std::string& name);
    /// A looping tune a few bars long; its end joins its start.
    [[nodiscard]] static std::vector<int16_t> tune(const std::string& style);

    [[nodiscard]] static std::vector<uint8_t> encodeWav(const std::vector<int16_t>& pcm);
    /// Real MPEG-1 Layer III through LAME. Empty on failure.
    [[nodiscard]] static std::vector<uint8_t> encodeMp3(const std::vector<int16_t>& pcm);
};

} // namespace assetgen
