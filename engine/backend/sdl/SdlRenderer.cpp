#include "engine/backend/sdl/SdlRenderer.h"

#include <SDL.h>

#include "engine/backend/sdl/PngWriter.h"
#include "engine/backend/sdl/SdlLabelCache.h"
#include "engine/base/Log.h"
#include "engine/runtime/DrawList.h"
#include "engine/runtime/Texture.h"

namespace engine {
namespace {

constexpr int kLogUpload = 9710;
constexpr int kLogReadPixels = 9711;
constexpr int kQuadIndices[6] = {0, 1, 2, 2, 1, 3}; // corners bottom-left, bottom-right, top-left, top-right

} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : renderer(renderer), labelCache(std::make_unique<SdlLabelCache>(renderer)) {}

SdlRenderer::~SdlRenderer() {
    // Textures outlive renderers (the cache keeps them across Director resets): take our handles
    // back while the SDL renderer still exists, so no texture points into a dead renderer.
    tearingDown = true;
    std::unordered_set<UploadedTexture*> handles;
    handles.swap(uploaded);
    for (UploadedTexture* handle : handles) {
        handle->image->setBackendHandle(nullptr, nullptr);
    }
}

void SdlRenderer::beginFrame(float pixelsPerPoint, int height) {
    scale = pixelsPerPoint;
    outputHeight = static_cast<float>(height);
    frameStats = {};
    labelRastersAtFrameStart = labelCache->getRasterCount();
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::draw(const DrawList& list) {
    for (const DrawCommand& command : list.getCommands()) {
        if (command.kind == DrawCommand::Kind::Text) {
            flush();
            drawText(command);
            continue;
        }
        SDL_Texture* texture = nullptr;
        if (command.texture) {
            if (command.texture->isEmpty()) {
                continue;
            }
            texture = textureFor(*command.texture);
            if (!texture) {
                continue;
            }
        }
        if (texture != batchTexture) {
            flush();
            batchTexture = texture;
        }
        appendQuad(command.corners, command.texCoords, command.color);
    }
    flush();
}

void SdlRenderer::endFrame() {
    flush();
    frameStats.labelRasters = labelCache->getRasterCount() - labelRastersAtFrameStart;
    labelCache->endFrame();
    totalStats.drawCalls += frameStats.drawCalls;
    totalStats.textureUploads += frameStats.textureUploads;
    totalStats.labelRasters += frameStats.labelRasters;
}

bool SdlRenderer::saveScreenshot(const std::string& path) const {
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0 || width <= 0 || height <= 0) {
        logLine("sdl", kLogReadPixels, std::string("no frame to take a screenshot of: ") + SDL_GetError());
        return false;
    }
    constexpr int kBytesPerPixel = 3;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * kBytesPerPixel);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, pixels.data(),
                             width * kBytesPerPixel) != 0) {
        logLine("sdl", kLogReadPixels, std::string("cannot read the frame: ") + SDL_GetError());
        return false;
    }
    return PngWriter::writeRgb(path, width, height, pixels.data(), width * kBytesPerPixel);
}

SDL_Texture* SdlRenderer::textureFor(const Texture& image) {
    auto* handle = static_cast<UploadedTexture*>(image.getBackendHandle());
    if (handle && uploaded.contains(handle)) {
        return handle->texture;
    }
    ++frameStats.textureUploads;
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             image.getPixelsWide(), image.getPixelsHigh());
    if (texture) {
        SDL_UpdateTexture(texture, nullptr, image.getPixels().data(), image.getPixelsWide() * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    } else {
        logLine("sdl", kLogUpload,
                "cannot upload " + image.getPath() + ", it is not drawn: " + SDL_GetError());
    }
    // The handle is a cache beside the pixels, not part of the image's value; a failed upload is
    // remembered too, so it is not retried every frame.
    auto* mutableImage = const_cast<Texture*>(&image);
    handle = std::make_unique<UploadedTexture>(UploadedTexture{this, mutableImage, texture}).release();
    uploaded.insert(handle);
    mutableImage->setBackendHandle(handle, &SdlRenderer::destroyUploaded);
    return texture;
}

void SdlRenderer::destroyUploaded(void* opaque) {
    std::unique_ptr<UploadedTexture> handle(static_cast<UploadedTexture*>(opaque));
    if (!handle->owner->tearingDown) {
        handle->owner->uploaded.erase(handle.get());
    }
    if (handle->texture) {
        SDL_DestroyTexture(handle->texture);
    }
}

void SdlRenderer::drawText(const DrawCommand& command) {
    const LabelImage& image = labelCache->imageFor(command, scale);
    if (!image.texture) {
        return;
    }
    float width = static_cast<float>(image.width) / scale; // points
    float height = static_cast<float>(image.height) / scale;
    float x = 0.0f;
    switch (command.hAlignment) {
    case TextHAlignment::LEFT:
        break;
    case TextHAlignment::CENTER:
        x = (command.contentSize.width - width) / 2;
        break;
    case TextHAlignment::RIGHT:
        x = command.contentSize.width - width;
        break;
    }
    float y = 0.0f;
    switch (command.vAlignment) {
    case TextVAlignment::TOP:
        y = command.contentSize.height - height;
        break;
    case TextVAlignment::CENTER:
        y = (command.contentSize.height - height) / 2;
        break;
    case TextVAlignment::BOTTOM:
        break;
    }
    const AffineTransform& t = command.transform;
    const Vec2 corners[4] = {t.apply({x, y}), t.apply({x + width, y}), t.apply({x, y + height}),
                             t.apply({x + width, y + height})};
    static constexpr Vec2 kTexCoords[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    batchTexture = image.texture;
    appendQuad(corners, kTexCoords, command.color);
    flush();
}

void SdlRenderer::appendQuad(const Vec2 (&corners)[4], const Vec2 (&texCoords)[4], const Color4B& color) {
    int base = static_cast<int>(vertices.size());
    for (int i = 0; i < 4; ++i) {
        vertices.push_back(SDL_Vertex{{corners[i].x * scale, outputHeight - corners[i].y * scale},
                                      {color.r, color.g, color.b, color.a},
                                      {texCoords[i].x, texCoords[i].y}});
    }
    for (int index : kQuadIndices) {
        indices.push_back(base + index);
    }
}

void SdlRenderer::flush() {
    if (indices.empty()) {
        return;
    }
    SDL_RenderGeometry(renderer, batchTexture, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
    ++frameStats.drawCalls;
    vertices.clear();
    indices.clear();
}

} // namespace engine
