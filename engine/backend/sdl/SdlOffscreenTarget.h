#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/runtime/RenderTarget.h"
#include "engine/runtime/Viewport.h"

struct SDL_Surface;

namespace engine {

/// A frame drawn in software into a surface in memory: needs no display, so headless runs can take
/// screenshots of exactly the frame a window would show.
class SdlOffscreenTarget : public RenderTarget {
public:
    /// A width x height pixel target, or null (logged) when SDL cannot make one.
    static std::unique_ptr<SdlOffscreenTarget> create(int width, int height);
    ~SdlOffscreenTarget() override;
    SdlOffscreenTarget(const SdlOffscreenTarget&) = delete;
    SdlOffscreenTarget& operator=(const SdlOffscreenTarget&) = delete;

    /// Renders list on a target of frame's size as frame places it and writes it to path as a PNG.
    /// False (logged) when the target cannot be made or the file written.
    [[nodiscard]] static bool saveFrame(const DrawList& list, const Viewport& frame, const std::string& path);

    /// A frame at frame's scale and offset, on this target's pixels.
    void beginFrame(const Viewport& frame) override;
    void draw(const DrawList& list) override;
    void present() override;
    /// Draws list as one frame with the given pixels per point, design point (0, 0) offset pixels
    /// from the bottom-left corner.
    void renderFrame(const DrawList& list, float scale, const Vec2& offset = Vec2::ZERO) {
        drawFrame(list, {{static_cast<float>(width), static_cast<float>(height)}, scale, offset});
    }
    SdlRenderer& getRenderer() { return *renderer; }
    int getWidth() const { return width; }
    int getHeight() const { return height; }
    /// The pixel at (x, y) from the top left, as RGBA.
    Color4B pixelAt(int x, int y) const;
    /// Every pixel, row by row from the top left, as RGBA bytes.
    std::vector<uint8_t> pixels() const;

private:
    SdlOffscreenTarget(SDL_Surface* surface, SDL_Renderer* sdlRenderer);

    SDL_Surface* surface;
    SDL_Renderer* sdlRenderer;
    std::unique_ptr<SdlRenderer> renderer;
    int width;
    int height;
};

} // namespace engine
