/*
 * Builds textures from decoded pixels and ties a renderer's handle to their lifetime.
 */
#include "engine/runtime/Texture.h"

#include <cassert>

namespace engine {

Texture* Texture::create(const std::string& path, int width, int height, std::vector<uint8_t> pixels) {
    assert(width >= 0 && height >= 0 && "Texture::create: negative size");
    assert(pixels.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4 &&
           "Texture::create: the pixels must be width * height RGBA values");
    // The caller gets no reference of its own and must retain the texture to keep it past the
    // autorelease.
    auto* texture = new Texture(path, width, height, std::move(pixels));
    texture->autorelease();
    return texture;
}

Texture::Texture(std::string file, int w, int h, std::vector<uint8_t> rgba)
    : path(std::move(file)), width(w), height(h), pixels(std::move(rgba)) {}

Texture::~Texture() {
    if (handleDestroyer && backendHandle) {
        handleDestroyer(backendHandle);
    }
}

void Texture::setBackendHandle(void* handle, void (*destroyer)(void*)) {
    // Runs before the fields are overwritten, since the old handle needs its old destroyer.
    // Passing the same handle again destroys nothing.
    if (handleDestroyer && backendHandle && backendHandle != handle) {
        handleDestroyer(backendHandle);
    }
    backendHandle = handle;
    handleDestroyer = destroyer;
}

} // namespace engine
