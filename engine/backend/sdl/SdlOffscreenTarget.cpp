/*
 * Draws frames with SDL's software renderer into a surface in memory. create makes the surface,
 * then the SDL renderer on it, and the constructor adds the SdlRenderer that uses both. A frame
 * runs through beginFrame, draw and present; SDL may still hold queued commands, so pixelAt and
 * pixels flush before they read the surface. saveFrame does the whole run on a temporary target.
 */
#include "engine/backend/sdl/SdlOffscreenTarget.h"

#include <SDL.h>

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/base/EngineLogSites.h"
#include "engine/base/Log.h"

namespace engine {

std::unique_ptr<SdlOffscreenTarget> SdlOffscreenTarget::create(int width, int height) {
    assert(width > 0 && height > 0 && "an off-screen target needs a positive size");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        warnLine("sdl", kLogSdlOffscreenCreate,
                 std::string("cannot make an off-screen surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* sdlRenderer = SDL_CreateSoftwareRenderer(surface);
    if (!sdlRenderer) {
        warnLine("sdl", kLogSdlOffscreenCreate,
                 std::string("cannot make a software renderer: ") + SDL_GetError());
        // A software renderer does not own its surface, and no object holds this one yet, so it is
        // freed by hand.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SdlOffscreenTarget>(new SdlOffscreenTarget(surface, sdlRenderer));
}

SdlOffscreenTarget::SdlOffscreenTarget(SDL_Surface* target, SDL_Renderer* softwareRenderer)
    : surface(target), sdlRenderer(softwareRenderer),
      renderer(std::make_unique<SdlRenderer>(softwareRenderer, target)), width(target->w), height(target->h) {
}

SdlOffscreenTarget::~SdlOffscreenTarget() {
    // Takes things down in the reverse order of their making. The reset is explicit because
    // members are destroyed only after this body, when the SDL renderer and the surface would
    // already be gone.
    renderer.reset();
    SDL_DestroyRenderer(sdlRenderer);
    SDL_FreeSurface(surface);
}

bool SdlOffscreenTarget::saveFrame(const DrawList& list, const Viewport& frame, const std::string& path) {
    // Rounds to the nearest pixel: a width of 1279.6 makes a target of 1280, where a plain cast
    // would give 1279.
    auto target = create(static_cast<int>(std::lround(frame.target.width)),
                         static_cast<int>(std::lround(frame.target.height)));
    if (!target) {
        return false;
    }
    target->drawFrame(list, frame);
    return target->getRenderer().saveScreenshot(path);
}

void SdlOffscreenTarget::beginFrame(const Viewport& frame) {
    renderer->beginFrame(frame.on({static_cast<float>(width), static_cast<float>(height)}));
}

void SdlOffscreenTarget::draw(const DrawList& list) {
    renderer->draw(list);
}

void SdlOffscreenTarget::present() {
    renderer->endFrame();
    // Runs what is still queued, so that the surface holds the finished frame.
    SDL_RenderFlush(sdlRenderer);
}

Color4B SdlOffscreenTarget::pixelAt(int x, int y) const {
    assert(x >= 0 && y >= 0 && x < width && y < height && "pixelAt: the point lies outside the target");
    SDL_RenderFlush(sdlRenderer);
    // Rows are pitch bytes apart, which can be more than width * 4. With a pitch of 400, pixel (2,
    // 1) lies at 1 * 400 + 2 * 4 = 408 bytes.
    const auto* row =
        static_cast<const uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
    const uint8_t* pixel = row + static_cast<ptrdiff_t>(x) * 4;
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

std::vector<uint8_t> SdlOffscreenTarget::pixels() const {
    SDL_RenderFlush(sdlRenderer);
    std::vector<uint8_t> all(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        const auto* row =
            static_cast<const uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
        // Reads step by pitch and writes by width * 4, so any padding at the row ends is left out
        // of the result.
        std::copy(row, row + static_cast<ptrdiff_t>(width) * 4,
                  all.begin() + static_cast<ptrdiff_t>(y) * width * 4);
    }
    return all;
}

} // namespace engine
