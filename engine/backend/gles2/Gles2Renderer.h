#pragma once

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/backend/gles2/GlFunctions.h"
#include "engine/backend/gles2/GlImagePages.h"
#include "engine/base/Color.h"
#include "engine/base/Vec2.h"
#include "engine/runtime/RenderStats.h"
#include "engine/runtime/Viewport.h"

namespace engine {

class DrawList;
class Gles2LabelCache;
class Texture;
struct DrawQuad;
struct DrawText;
struct LabelAtlasRegion;

/// Draws DrawLists with OpenGL ES 2.0 through a table of entry points, onto whatever framebuffer is
/// bound in the context current on this thread (which must stay current while the renderer is used).
/// One shader pair: a texture modulated by the vertex colour; solid quads sample a white block.
/// Images are uploaded once per Texture, premultiplied, into shared pages (GlImagePages), and kept
/// through Texture::setBackendHandle (a texture drawn by another renderer moves here); blending is
/// premultiplied, so the picture is the one straight-alpha blending gives, without dark fringes where
/// filtering meets transparent pixels. Labels are drawn from one label texture (Gles2LabelCache).
///
/// Quads of one texture are one draw call: consecutive ones, and also a quad whose texture had a
/// batch earlier in the frame when nothing drawn since overlaps it (or that batch overlaps nothing
/// drawn since, which then moves to the end), so the picture is exactly that of the list's order.
/// A solid quad takes the texture of a batch it can join. Batches that are opaque (opaque images
/// and colours at full vertex alpha) are drawn without blending.
class Gles2Renderer {
public:
    /// A renderer for the current context, or null (logged) when the shaders do not build there.
    static std::unique_ptr<Gles2Renderer> create(const GlFunctions& gl);
    /// Deletes its GL objects, so the context must be current; after forgetContext() none are left.
    ~Gles2Renderer();
    Gles2Renderer(const Gles2Renderer&) = delete;
    Gles2Renderer& operator=(const Gles2Renderer&) = delete;

    /// Starts a frame: the viewport covers the target (viewport.target, in whole pixels), which is
    /// cleared to black.
    void beginFrame(const Viewport& viewport);
    /// Draws list in its order over what the frame holds; may be called more than once a frame.
    void draw(const DrawList& list);
    /// Ends the frame (nothing is presented here).
    void endFrame();
    /// Waits until GL has drawn everything sent so far (GL works behind the caller's back otherwise).
    void finish() const;

    /// The context died and took every GL object with it (an Android surface lost with its context):
    /// forgets them without a GL call. Nothing is drawn until restoreContext().
    void forgetContext();
    /// A new context is current: builds the shaders again; images and labels upload again as they are
    /// drawn. False (logged) when the shaders do not build there.
    [[nodiscard]] bool restoreContext();

    /// The target's pixels as straight RGBA, rows from the top (the GL framebuffer's rows are bottom up).
    void readPixels(std::vector<uint8_t>& rgba) const;

    /// The frame finished last (or being drawn).
    const RenderStats& getFrameStats() const { return frameStats; }
    /// Every frame since construction.
    const RenderStats& getTotalStats() const { return totalStats; }
    /// The largest side of an image the context holds, in pixels: a larger one should be refused when
    /// it is decoded (TextureCache::setRendererMaxSide), before its pixels take memory.
    int getMaxTextureSide() const { return maxTextureSide; }

private:
    struct UploadedTexture {
        Gles2Renderer* owner;
        Texture* image;
        GlImagePlacement placement;
        bool opaque; // every pixel has full alpha
    };
    struct Vertex {
        float x, y; // design points
        float u, v;
        uint8_t r, g, b, a;
    };
    /// A quad's extent in design points.
    struct Box {
        float minX, minY, maxX, maxY;
        bool overlaps(const Box& o) const {
            return minX < o.maxX && o.minX < maxX && minY < o.maxY && o.minY < maxY;
        }
    };
    struct Batch {
        GLuint texture;
        int firstQuad; // a chain through quadNext
        int lastQuad;
        int quadCount;
        bool opaque; // every quad covers what is below: drawn without blending
        Box bounds;
    };

    explicit Gles2Renderer(const GlFunctions& gl);
    [[nodiscard]] bool buildContextObjects();
    void deleteContextObjects();
    /// The context died: the objects' names are forgotten without a GL call.
    void forgetContextObjects();
    /// Takes back every texture handle; deletes the GL textures when deleteTextures.
    void dropUploads(bool deleteTextures);
    const UploadedTexture* textureFor(const Texture& image);
    void addListQuad(const DrawQuad& quad);
    void addText(const DrawText& command, const LabelAtlasRegion& region);
    void addSolidQuad(const DrawQuad& quad);
    void addQuad(GLuint texture, bool opaque, const Vec2 (&corners)[4], const Vec2 (&texCoords)[4],
                 const Color4B& color);
    /// The batch a quad of texture (opaque or blended) covering box joins, moved to the end when
    /// that keeps the picture; batches.size() when it starts one.
    size_t batchToJoin(GLuint texture, bool opaque, const Box& box);
    bool overlapsBatchesAfter(size_t index, const Box& box) const;
    static Box boxOf(const Vec2 (&corners)[4]);
    int targetWidth() const { return static_cast<int>(viewport.target.width); }
    int targetHeight() const { return static_cast<int>(viewport.target.height); }
    /// Whether a solid quad can be drawn from texture (it holds a white block).
    bool hasWhite(GLuint texture) const;
    void flush();
    static void destroyUploaded(void* handle);

    GlFunctions gl;
    std::unique_ptr<GlImagePages> pages;
    std::unique_ptr<Gles2LabelCache> labelCache;
    std::unordered_set<UploadedTexture*> uploaded;
    bool deletingUploads = true; // whether a dying handle deletes its GL texture
    bool contextReady = false;

    GLuint program = 0;
    GLint mappingUniform = -1;
    // Used in turn, each at the capacity it grew to: a buffer is written again only a few frames
    // after a draw read it, so that writing never waits for the drawing.
    static constexpr size_t kVertexBuffers = 3;
    GLuint vertexBuffers[kVertexBuffers] = {};
    size_t vertexBufferBytes[kVertexBuffers] = {};
    size_t nextVertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLuint whiteTexture = 0; // for solid quads with no page to join
    int maxTextureSide = 0;  // pixels

    Viewport viewport;
    std::vector<Vertex> quadVertices; // 4 a quad, in the order the quads came
    std::vector<int> quadNext;        // the next quad of the same batch, or -1
    std::vector<Batch> batches;
    std::vector<Vertex> vertices; // the batches' quads in batch order, for the buffer
    int labelRastersAtFrameStart = 0;
    RenderStats frameStats;
    RenderStats totalStats;
};

} // namespace engine
