#pragma once

#include <array>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/backend/sdl/SdlOcclusion.h"
#include "engine/backend/sdl/SdlPreparedImages.h"
#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"
#include "engine/runtime/RenderStats.h"
#include "engine/runtime/Texture.h"
#include "engine/runtime/Viewport.h"

struct SDL_FRect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

class DrawList;
class SdlDirectBlitter;
class SdlLabelCache;
struct DrawQuad;
struct DrawText;
struct LabelAtlasRegion;

/// Draws DrawLists onto one SDL renderer, window or off-screen surface alike. Quads go through
/// SDL_RenderGeometry, one call per batch of quads of one texture: consecutive quads share a batch,
/// and a quad also joins an earlier batch of its texture when nothing drawn in between overlaps
/// (so the picture is exactly that of the list's order). Every label is one textured quad of the one
/// label texture of an SdlLabelCache. Images are uploaded once per Texture and kept through
/// Texture::setBackendHandle; the handle belongs to this renderer (a texture drawn by another renderer is
/// uploaded again there and moves to it). Opaque batches are copied without blending.
///
/// On a software renderer, upright quads take shortcuts that draw the same pixels as SDL's own
/// handling of such quads, only sooner: a solid one is a rect fill, a textured one a copy of its
/// source rectangle, from an image kept stretched to the drawn size (SdlPreparedImages) when it is
/// drawn larger or smaller than its pixels. The clear is skipped when the first quad covers the
/// screen with opaque pixels. Given the surface a software renderer draws into, the copies are drawn
/// into its pixels by an SdlDirectBlitter, with SDL's arithmetic, leaving out the rows that a later
/// copy's opaque rows overwrite (SdlOcclusion).
class SdlRenderer {
public:
    /// Draws with renderer, which must outlive this object, as must target: the surface a software
    /// renderer draws into, or null (or a surface in a format SdlDirectBlitter does not draw on) to
    /// leave every pixel to SDL.
    explicit SdlRenderer(SDL_Renderer* renderer, SDL_Surface* target = nullptr);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    /// Starts a frame: clears the whole target to black. Design points map to pixels as viewport
    /// places them; y flips about its target's height, the design origin being bottom left.
    void beginFrame(const Viewport& viewport);
    /// Draws list in its order over what the frame holds; may be called more than once a frame.
    void draw(const DrawList& list);
    /// Ends the frame (nothing is presented here).
    void endFrame();
    /// Tests and benchmarks: false sends every quad through SDL_RenderGeometry, which draws the
    /// reference picture for the shortcuts. On by default on a software renderer.
    void setShortcuts(bool enabled) { shortcuts = enabled; }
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
        Texture* image; // null: the label page
        SDL_Texture* texture;
        bool opaque;         // every pixel has full alpha
        SDL_Surface* pixels; // a view of the pixels for SdlDirectBlitter's stretches, or null
        // What SdlDirectBlitter copies from: RGBA32 rows next to each other.
        const uint8_t* rgba;
        int width;
        int height;
        // The image mirrored left to right, top to bottom and both, made when first drawn so.
        std::array<RefPtr<Texture>, 3> mirrored{};
    };
    /// A quad's extent in pixels.
    struct PixelBox {
        float minX, minY, maxX, maxY;
        bool overlaps(const PixelBox& o) const {
            return minX < o.maxX && o.minX < maxX && minY < o.maxY && o.minY < maxY;
        }
    };
    enum class BatchKind {
        Geometry, // quads through SDL_RenderGeometry
        Fill,     // one solid upright quad
        Copy,     // one textured upright quad
        Mirrored, // one upright quad mirrored by its transform, opaque and without mods
    };
    struct Batch {
        BatchKind kind;
        SDL_Texture* texture;
        bool text;
        bool opaque;
        PixelBox bounds;
        int firstQuad; // Geometry: a chain through quadNext
        int lastQuad;
        // Fill and Copy: the rectangles in pixels (as SDL_Rect and SDL_FRect), and the colour.
        struct {
            int x, y, w, h;
        } source;
        struct {
            float x, y, w, h;
        } destination;
        Color4B color;
        const SdlPreparedImages::Prepared* prepared; // Copy: null copies the source as it is
        const UploadedTexture* image;                // Copy and Mirrored: what is copied
    };

    const UploadedTexture* textureFor(const Texture& image);
    /// original's image mirrored by flip (1 left to right, 2 top to bottom, 3 both), kept with it.
    const Texture* mirroredImage(const UploadedTexture& original, int flip);
    void addListQuad(const DrawQuad& quad);
    /// Whether every corner lies within kMostReach screens of the target.
    bool reachesLittleBeyondTheTarget(const Vec2 (&corners)[4]) const;
    /// The part of a quad on the target, as triangles of the geometry path.
    void addClippedQuad(SDL_Texture* texture, bool opaque, const Vec2 (&corners)[4],
                        const Vec2 (&texCoords)[4], const Color4B& color);
    bool addShortcut(const DrawQuad& quad, const UploadedTexture* uploadedTexture, bool opaque);
    void clearUnlessCovered(const Batch& first);
    void copy(size_t index, const Batch& batch, const SDL_FRect& destination);
    /// Before drawing into the target's pixels: what SDL holds goes first.
    void finishSdlDrawing();
    void copyDirectly(size_t index, const Batch& batch);
    void addOccluders(size_t index, const Batch& batch);
    /// False when the direct blitter cannot copy it as SDL would: it goes to SDL's triangles.
    bool copyMirrored(const Batch& batch);
    void addText(const DrawText& text, const LabelAtlasRegion& region);
    /// mirrored: the upload of a quad for copyMirrored, in a batch of its own.
    void addQuad(SDL_Texture* texture, bool text, bool opaque, const Vec2 (&corners)[4],
                 const Vec2 (&texCoords)[4], const Color4B& color, const UploadedTexture* mirrored = nullptr);
    void startBatch(SDL_Texture* texture, bool text, bool opaque, const PixelBox& box, int quad);
    void appendToBatch(Batch& batch, bool opaque, const PixelBox& box, int quad);
    bool overlapsBatchesAfter(size_t index, const PixelBox& box) const;
    void flush();
    static void destroyUploaded(void* handle);

    SDL_Renderer* renderer;
    std::unique_ptr<SdlLabelCache> labelCache;
    UploadedTexture labelPage{};                     // the label cache's page, as an image to copy from
    std::unique_ptr<SdlDirectBlitter> directBlitter; // null: SDL draws every pixel
    SdlOcclusion occlusion;                          // of the direct copies being flushed
    std::unique_ptr<SdlPreparedImages> preparedImages;
    std::unordered_set<UploadedTexture*> uploaded;
    bool tearingDown = false;

    bool software = false; // SDL's software renderer
    bool shortcuts = false;
    bool clearPending = false; // the frame's clear waits for its first batch
    bool sdlQueued = false;    // SDL holds drawing it has not done yet, which goes before a direct copy
    float scale = 1.0f;
    int outputWidth = 0; // pixels of the target
    float outputHeight = 0.0f;
    Vec2 pixelOffset;     // of the design origin from the bottom-left corner
    float originX = 0.0f; // pixels from the left edge to the design origin
    float originY = 0.0f; // pixels from the top edge to the design origin
    std::vector<Batch> batches;
    std::vector<SDL_Vertex> quadVertices; // 4 a quad, in the order the quads came
    std::vector<int> quadNext;            // the next quad of the same batch, or -1
    std::vector<SDL_Vertex> vertices;     // one batch's, for the call
    std::vector<int> indices;
    int labelRastersAtFrameStart = 0;
    RenderStats frameStats;
    RenderStats totalStats;
};

} // namespace engine
