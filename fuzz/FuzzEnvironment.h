#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

/// What every fuzz target starts from: a quiet headless engine at the design size whose asset root is
/// a scratch folder of its own (removed at exit) holding one 64 x 64 image, "atlas.png", that frame
/// sheets and particle files may name.
class FuzzEnvironment {
public:
    static constexpr int kAtlasSide = 64; // pixels

    /// Sets the engine up once; later calls do nothing.
    static void setUp();

    /// The scratch folder, without a trailing slash.
    static const std::string& folder();

    /// Writes bytes to folder()/name, replacing what was there.
    static void writeFile(const std::string& name, const uint8_t* data, size_t size);
};
