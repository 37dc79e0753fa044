/*
 * Creates an SDL_Renderer for a window and passes each frame's calls on to an SdlRenderer working
 * on that same handle. This class owns the handle, and the SdlRenderer must be gone before it is
 * destroyed.
 */
#include "engine/backend/sdl/SdlWindowRenderer.h"

#include <SDL.h>

#include <string>

#include "engine/base/EngineLogSites.h"
#include "engine/base/Log.h"

namespace engine {

std::unique_ptr<SdlWindowRenderer> SdlWindowRenderer::create(SDL_Window* window, bool accelerated) {
    SDL_Renderer* sdlRenderer =
        accelerated ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
                    : nullptr;
    if (!sdlRenderer && accelerated) {
        warnLine("sdl", kLogSdlRenderer,
                 std::string("no accelerated renderer, drawing in software: ") + SDL_GetError());
    }
    // Null here means either that software was asked for or that acceleration failed, so both
    // cases share this one attempt.
    if (!sdlRenderer) {
        sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!sdlRenderer) {
        warnLine("sdl", kLogSdlRenderer, std::string("cannot make a renderer: ") + SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<SdlWindowRenderer>(new SdlWindowRenderer(sdlRenderer));
}

SdlWindowRenderer::SdlWindowRenderer(SDL_Renderer* handle)
    : sdlRenderer(handle), renderer(std::make_unique<SdlRenderer>(handle)) {}

SdlWindowRenderer::~SdlWindowRenderer() {
    // Members are destroyed only after this body, so without the reset the SdlRenderer would
    // outlive the handle it draws with.
    renderer.reset();
    SDL_DestroyRenderer(sdlRenderer);
}

void SdlWindowRenderer::beginFrame(const Viewport& viewport) {
    renderer->beginFrame(viewport);
}

void SdlWindowRenderer::draw(const DrawList& list) {
    renderer->draw(list);
}

void SdlWindowRenderer::present() {
    // The SdlRenderer ends its frame first, so what it drew is part of what SDL then shows.
    renderer->endFrame();
    SDL_RenderPresent(sdlRenderer);
}

void SdlWindowRenderer::getDrawableSize(int& width, int& height) const {
    SDL_GetRendererOutputSize(sdlRenderer, &width, &height);
}

bool SdlWindowRenderer::saveScreenshot(const std::string& path) const {
    return renderer->saveScreenshot(path);
}

} // namespace engine
