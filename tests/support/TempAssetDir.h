#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Color.h"

/// A fresh folder under the system's temporary directory, removed with the object, for tests that
/// need their own asset files (images, sheets, broken files).
class TempAssetDir {
public:
    TempAssetDir();
    ~TempAssetDir();
    TempAssetDir(const TempAssetDir&) = delete;
    TempAssetDir& operator=(const TempAssetDir&) = delete;

    const std::string& path() const { return root; }
    /// Writes a file below the folder (creating its parent folders); returns the asset path.
    std::string write(const std::string& assetPath, const std::string& content) const;
    /// Writes a real PNG of one colour.
    std::string writePng(const std::string& assetPath, int width, int height,
                         const engine::Color4B& color = {255, 255, 255, 255}) const;
    /// Makes this folder the engine's asset root.
    void useAsAssetRoot() const;

private:
    std::string root;
};
