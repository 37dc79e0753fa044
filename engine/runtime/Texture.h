#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Size.h"

namespace engine {

/// A decoded image: RGBA pixels, 8 bits a channel, straight (not premultiplied) alpha, rows from the
/// top. A texture of 0 x 0 pixels stands for an image that could not be loaded.
class Texture : public Ref {
public:
    /// Takes the pixels (width * height * 4 bytes).
    static Texture* create(const std::string& path, int width, int height, std::vector<uint8_t> pixels);

    const std::string& getPath() const { return path; }
    int getPixelsWide() const { return width; }
    int getPixelsHigh() const { return height; }
    /// In points; one pixel is one point at the design resolution.
    Size getContentSize() const { return {static_cast<float>(width), static_cast<float>(height)}; }
    const std::vector<uint8_t>& getPixels() const { return pixels; }
    bool isEmpty() const { return width == 0 || height == 0; }

    /// A renderer's own object for this texture. The destroyer, when given, is called with the handle
    /// when the texture dies or the handle is replaced.
    void setBackendHandle(void* handle, void (*destroyer)(void*));
    void* getBackendHandle() const { return backendHandle; }

private:
    Texture(std::string path, int width, int height, std::vector<uint8_t> pixels);
    ~Texture() override;

    std::string path;
    int width;
    int height;
    std::vector<uint8_t> pixels;
    void* backendHandle = nullptr;
    void (*handleDestroyer)(void*) = nullptr;
};

} // namespace engine
