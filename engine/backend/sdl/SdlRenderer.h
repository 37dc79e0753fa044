#pragma once

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

class DrawList;
class SdlLabelCache;
class Texture;
struct DrawCommand;

/// What drawing one frame cost.
struct RenderStats {
    int drawCalls = 0;      // SDL_RenderGeometry calls
    int textureUploads = 0; // images copied to the renderer
    int labelRasters = 0;   // labels rasterized by SDL_ttf
};

/// Draws DrawLists onto one SDL renderer, window or off-screen surface alike. Quads go through
/// SDL_RenderGeometry, consecutive quads of the same texture in one call; every label is one textured
/// quad from an SdlLabelCache. Images are uploaded once per Texture and kept through
/// Texture::setBackendHandle; the handle belongs to this renderer (a texture drawn by another
/// renderer is uploaded again there and moves to it).
class SdlRenderer {
public:
    /// Draws with renderer, which must outlive this object.
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    /// Starts a frame: clears the target to black. Design points map to pixels by scale (pixels per
    /// point) and y flips about outputHeight pixels, the design origin being bottom left.
    void beginFrame(float scale, int outputHeight);
    /// Draws list in its order over what the frame holds; may be called more than once a frame.
    void draw(const DrawList& list);
    /// Ends the frame (nothing is presented here).
    void endFrame();
    /// Writes the current target as an RGB PNG; false (logged) when it cannot be read or written.
    [[nodiscard]] bool saveScreenshot(const std::string& path) const;

    /// The frame finished last (or being drawn).
    const RenderStats& getFrameStats() const { return frameStats; }
    /// Every frame since construction.
    const RenderStats& getTotalStats() const { return totalStats; }
    SDL_Renderer* getSdlRenderer() const { return renderer; }

private:
    struct UploadedTexture {
        SdlRenderer* owner;
        Texture* image;
        SDL_Texture* texture;
    };

    SDL_Texture* textureFor(const Texture& image);
    void drawText(const DrawCommand& command);
    void appendQuad(const Vec2 (&corners)[4], const Vec2 (&texCoords)[4], const Color4B& color);
    void flush();
    static void destroyUploaded(void* handle);

    SDL_Renderer* renderer;
    std::unique_ptr<SdlLabelCache> labelCache;
    std::unordered_set<UploadedTexture*> uploaded;
    bool tearingDown = false;

    float scale = 1.0f;
    float outputHeight = 0.0f;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    SDL_Texture* batchTexture = nullptr;
    int labelRastersAtFrameStart = 0;
    RenderStats frameStats;
    RenderStats totalStats;
};

} // namespace engine
