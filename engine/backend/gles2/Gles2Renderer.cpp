/*
 * Draws a DrawList with OpenGL ES 2.0 in few draw calls while keeping the painting order. draw
 * brings the label texture up to date, turns quads and texts into textured vertices, gathers them
 * into batches by texture and blending, and sends them to GL in flush. Images are uploaded when
 * first drawn and carry a handle back to this renderer, which keeps the set of live handles so
 * that it can drop them when the context goes. Without a ready context nothing is drawn until
 * restoreContext has rebuilt the GL objects. A frame is beginFrame, its draw calls, then endFrame.
 */
#include "engine/backend/gles2/Gles2Renderer.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <span>
#include <string>

#include "engine/backend/gles2/GlTexture.h"
#include "engine/backend/gles2/Gles2LabelCache.h"
#include "engine/base/EngineLogSites.h"
#include "engine/base/Log.h"
#include "engine/runtime/DrawList.h"
#include "engine/runtime/TextPlacement.h"
#include "engine/runtime/Texture.h"

namespace engine {
namespace {

// No #version line: the same text is GLSL ES 1.00 on OpenGL ES 2.0 and WebGL 1, and GLSL 1.10 on a
// desktop GL 2.1 context.
constexpr const char* kVertexShader = R"(
attribute vec2 aPosition;
attribute vec2 aTexCoord;
attribute vec4 aColor;
uniform vec4 uMapping; // clip position = design point * xy + zw
varying vec2 vTexCoord;
varying vec4 vColor;
void main() {
    gl_Position = vec4(aPosition * uMapping.xy + uMapping.zw, 0.0, 1.0);
    vTexCoord = aTexCoord;
    vColor = vec4(aColor.rgb * aColor.a, aColor.a);
}
)";
constexpr const char* kFragmentShader = R"(
#ifdef GL_ES
precision mediump float;
#endif
uniform sampler2D uTexture;
varying vec2 vTexCoord;
varying vec4 vColor;
void main() {
    gl_FragColor = texture2D(uTexture, vTexCoord) * vColor;
}
)";
enum Attribute : GLuint { kPosition = 0, kTexCoord = 1, kColor = 2 };

// Indices are 16 bits on OpenGL ES 2.0: a draw call takes at most this many quads.
constexpr int kMaxQuadsPerCall = 16384;
// How many batches back a quad looks for one of its texture; keeps the search short on long lists.
constexpr size_t kBatchLookBack = 16;
constexpr size_t kFirstQuadCapacity = 2048;
// The side of an image page: every OpenGL ES 2.0 device and WebGL takes textures this large.
constexpr int kPageSide = 2048;
constexpr GLushort kQuadIndices[6] = {0, 1, 2, 2, 1, 3}; // bottom-left, bottom-right, top-left, top-right

GLuint compile(const GlFunctions& gl, GLenum type, const char* source) {
    GLuint shader = gl.CreateShader(type);
    gl.ShaderSource(shader, 1, &source, nullptr);
    gl.CompileShader(shader);
    GLint ok = GL_FALSE;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[512] = {};
        gl.GetShaderInfoLog(shader, sizeof log, nullptr, log);
        warnLine("gles2", kLogGlShader, std::string("a shader does not compile: ") + log);
        gl.DeleteShader(shader);
        return 0;
    }
    return shader;
}

// GL takes an offset into the bound vertex buffer as a pointer.
const void* bufferOffset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes); // NOLINT(performance-no-int-to-ptr)
}

} // namespace

std::unique_ptr<Gles2Renderer> Gles2Renderer::create(const GlFunctions& gl) {
    std::unique_ptr<Gles2Renderer> renderer(new Gles2Renderer(gl));
    if (!renderer->buildContextObjects()) {
        renderer->forgetContext();
        return nullptr;
    }
    GLint maxTextureSize = 0;
    gl.GetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
    renderer->maxTextureSide = maxTextureSize;
    return renderer;
}

Gles2Renderer::Gles2Renderer(const GlFunctions& functions) : gl(functions) {
    // Room for a busy frame from the start, so that the first one busier than any before it
    // allocates nothing.
    quadVertices.reserve(kFirstQuadCapacity * 4);
    quadNext.reserve(kFirstQuadCapacity);
    vertices.reserve(kFirstQuadCapacity * 4);
    batches.reserve(kFirstQuadCapacity);
}

// Handles go first, because destroyUploaded returns places to pages, which must still exist. With
// no ready context the GL names are zeroed before the members are destroyed, so the destructors of
// pages and labelCache find nothing to delete in GL.
Gles2Renderer::~Gles2Renderer() {
    dropUploads(contextReady);
    if (contextReady) {
        deleteContextObjects();
    } else {
        forgetContextObjects();
    }
}

// For a context that is already gone: no GL call is made. The images lose their handles, so each
// is uploaded again when next drawn after restoreContext.
void Gles2Renderer::forgetContext() {
    dropUploads(false);
    forgetContextObjects();
    contextReady = false;
}

void Gles2Renderer::forgetContextObjects() {
    if (pages) {
        pages->forgetContext();
    }
    if (labelCache) {
        labelCache->forgetContext();
    }
    program = 0;
    std::fill(std::begin(vertexBuffers), std::end(vertexBuffers), 0);
    // New buffers start without storage, and a size of 0 makes the next flush allocate it before
    // writing.
    std::fill(std::begin(vertexBufferBytes), std::end(vertexBufferBytes), 0);
    indexBuffer = 0;
    whiteTexture = 0;
}

// The new context must be current. Names left from a context still marked ready are dropped first,
// so that none of them is used in the new one.
bool Gles2Renderer::restoreContext() {
    if (contextReady) {
        forgetContext();
    }
    if (!buildContextObjects()) {
        forgetContext();
        return false;
    }
    return true;
}

// Makes what lives in the context. pages and labelCache are made once and used again when a later
// context is built, which is why losing a context empties them rather than destroying them.
bool Gles2Renderer::buildContextObjects() {
    GLuint vertexShader = compile(gl, GL_VERTEX_SHADER, kVertexShader);
    GLuint fragmentShader = compile(gl, GL_FRAGMENT_SHADER, kFragmentShader);
    if (!vertexShader || !fragmentShader) {
        gl.DeleteShader(vertexShader); // deleting 0 does nothing
        gl.DeleteShader(fragmentShader);
        return false;
    }
    program = gl.CreateProgram();
    gl.AttachShader(program, vertexShader);
    gl.AttachShader(program, fragmentShader);
    // Locations take effect at linking, so they have to be bound before LinkProgram.
    gl.BindAttribLocation(program, kPosition, "aPosition");
    gl.BindAttribLocation(program, kTexCoord, "aTexCoord");
    gl.BindAttribLocation(program, kColor, "aColor");
    gl.LinkProgram(program);
    // The program keeps what it needs; the shaders go once it is linked.
    gl.DeleteShader(vertexShader);
    gl.DeleteShader(fragmentShader);
    GLint ok = GL_FALSE;
    gl.GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[512] = {};
        gl.GetProgramInfoLog(program, sizeof log, nullptr, log);
        warnLine("gles2", kLogGlShader, std::string("the shaders do not link: ") + log);
        gl.DeleteProgram(program);
        program = 0;
        return false;
    }
    mappingUniform = gl.GetUniformLocation(program, "uMapping");
    gl.UseProgram(program);
    gl.Uniform1i(gl.GetUniformLocation(program, "uTexture"), 0);

    std::vector<GLushort> indices(static_cast<size_t>(kMaxQuadsPerCall) * 6);
    for (size_t quad = 0; quad < static_cast<size_t>(kMaxQuadsPerCall); ++quad) {
        for (size_t i = 0; i < 6; ++i) {
            // Quad 1 gets 4, 5, 6, 6, 5, 7. The last quad, 16383, reaches index 65535, the largest
            // that 16 bits hold, which is why a batch stops at kMaxQuadsPerCall.
            indices[quad * 6 + i] = static_cast<GLushort>(quad * 4 + kQuadIndices[i]);
        }
    }
    gl.GenBuffers(1, &indexBuffer);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)),
                  indices.data(), GL_STATIC_DRAW);
    gl.GenBuffers(static_cast<GLsizei>(kVertexBuffers), vertexBuffers);

    static constexpr uint8_t kWhite[4] = {255, 255, 255, 255};
    whiteTexture = createGlTexture(gl, 1, 1, kWhite);
    GLint largestTexture = 0;
    gl.GetIntegerv(GL_MAX_TEXTURE_SIZE, &largestTexture);
    largestTexture = std::max(largestTexture, 64); // what OpenGL ES 2.0 promises at least
    if (!pages) {
        pages = std::make_unique<GlImagePages>(gl, std::min(kPageSide, static_cast<int>(largestTexture)));
    }
    if (!labelCache) {
        // The label atlas keeps its rasters in memory across contexts; the texture is made again.
        labelCache = std::make_unique<Gles2LabelCache>(gl, largestTexture);
    }
    contextReady = whiteTexture != 0;
    return contextReady;
}

void Gles2Renderer::deleteContextObjects() {
    gl.DeleteProgram(program);
    gl.DeleteBuffers(static_cast<GLsizei>(kVertexBuffers), vertexBuffers);
    gl.DeleteBuffers(1, &indexBuffer);
    gl.DeleteTextures(1, &whiteTexture);
    pages.reset();
    labelCache.reset();
}

// Detaches every image from this renderer. With deleteTextures false the places in the pages are
// not given back, as the textures went with their context.
void Gles2Renderer::dropUploads(bool deleteTextures) {
    deletingUploads = deleteTextures;
    std::unordered_set<UploadedTexture*> handles;
    // destroyUploaded erases from uploaded, so the loop runs over a set it does not touch.
    handles.swap(uploaded);
    for (UploadedTexture* handle : handles) {
        handle->image->setBackendHandle(nullptr, nullptr);
    }
    deletingUploads = true;
}

void Gles2Renderer::beginFrame(const Viewport& frameViewport) {
    viewport = frameViewport;
    frameStats = {};
    labelRastersAtFrameStart = labelCache ? labelCache->getRasterCount() : 0;
    if (pages) {
        pages->beginFrame();
    }
    if (!contextReady) {
        return;
    }
    gl.Viewport(0, 0, targetWidth(), targetHeight());
    gl.ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    gl.Clear(GL_COLOR_BUFFER_BIT);
}

void Gles2Renderer::draw(const DrawList& list) {
    if (!contextReady) {
        return;
    }
    const std::span<const DrawText> texts = list.getTexts();
    // Must come before any quad is added: it may replace the label texture, and regionOf speaks of
    // the texts placed here.
    labelCache->place(texts, viewport.scale);
    list.forEachInOrder([this](const DrawQuad& quad) { addListQuad(quad); },
                        [this, texts](const DrawText& text) {
                            // The index is the distance of text from the start of the span, so
                            // forEachInOrder has to hand over the list's own elements, not copies.
                            addText(text, labelCache->regionOf(static_cast<size_t>(&text - texts.data())));
                        });
    // Flushed per list, as placing the next list's texts may rewrite or delete the label texture
    // these batches refer to.
    flush();
}

void Gles2Renderer::addListQuad(const DrawQuad& quad) {
    if (!quad.texture) {
        addSolidQuad(quad);
        return;
    }
    if (quad.texture->isEmpty()) {
        return;
    }
    const UploadedTexture* uploadedTexture = textureFor(*quad.texture);
    const GlImagePlacement& placement = uploadedTexture->placement;
    if (!placement.texture) {
        return;
    }
    // Stamps the page, so images first drawn later in this frame may go into it.
    pages->markDrawn(placement);
    // The image's texture coordinates, where it lies in its page.
    Vec2 texCoords[4];
    for (int corner = 0; corner < 4; ++corner) {
        const Vec2 own = quad.texCoord(corner);
        texCoords[corner] = {placement.uOffset + own.x * placement.uScale,
                             placement.vOffset + own.y * placement.vScale};
    }
    addQuad(placement.texture, uploadedTexture->opaque && quad.color.a == 255, quad.corners, texCoords,
            quad.color);
}

// A solid quad borrows a texture so as not to break a run: between two quads of one page it takes
// that page's white block, and all three can share a draw call if their blending is the same.
void Gles2Renderer::addSolidQuad(const DrawQuad& quad) {
    const Box box = boxOf(quad.corners);
    // Drawn from a white block: of the texture of a batch it can join, else of the last batch, else
    // of the first page.
    const bool opaque = quad.color.a == 255;
    GLuint texture = 0;
    const size_t count = batches.size();
    for (size_t back = 1; back <= std::min(count, kBatchLookBack) && !texture; ++back) {
        const Batch& batch = batches[count - back];
        // The texture is taken only when the quad could go into that batch without passing under
        // something drawn since.
        if (hasWhite(batch.texture) && batch.opaque == opaque &&
            (back == 1 || !overlapsBatchesAfter(count - back, box))) {
            texture = batch.texture;
        }
    }
    if (!texture) {
        texture = count > 0 && hasWhite(batches.back().texture) ? batches.back().texture
                  : pages->getPageCount() > 0                   ? pages->getPageTexture(0)
                                                                : whiteTexture;
    }
    Vec2 white{0.5f, 0.5f};
    if (texture == labelCache->getTexture()) {
        constexpr LabelAtlasRegion kWhite = LabelAtlas::kWhite;
        white = {(static_cast<float>(kWhite.x) + 0.5f * static_cast<float>(kWhite.width)) /
                     static_cast<float>(labelCache->getWidth()),
                 (static_cast<float>(kWhite.y) + 0.5f * static_cast<float>(kWhite.height)) /
                     static_cast<float>(labelCache->getHeight())};
    } else if (texture != whiteTexture) {
        white = {pages->whiteTexCoord(), pages->whiteTexCoord()};
    }
    // All four corners get the same point in the middle of the white area, so filtering mixes in
    // no neighbouring pixels.
    const Vec2 texCoords[4] = {white, white, white, white};
    addQuad(texture, opaque, quad.corners, texCoords, quad.color);
}

bool Gles2Renderer::hasWhite(GLuint texture) const {
    return texture == labelCache->getTexture() || pages->isPage(texture);
}

// To be called once per beginFrame: a second call would add the same frameStats to the totals
// again.
void Gles2Renderer::endFrame() {
    if (labelCache) {
        frameStats.labelRasters = labelCache->getRasterCount() - labelRastersAtFrameStart;
        labelCache->endFrame();
    }
    totalStats += frameStats;
}

void Gles2Renderer::finish() const {
    if (contextReady) {
        gl.Finish();
    }
}

// Without a ready context the result has the full size and is all zero.
void Gles2Renderer::readPixels(std::vector<uint8_t>& rgba) const {
    const auto rowBytes = static_cast<size_t>(targetWidth()) * 4;
    const auto rows = static_cast<size_t>(targetHeight());
    rgba.assign(rowBytes * rows, 0);
    if (!contextReady || rgba.empty()) {
        return;
    }
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.ReadPixels(0, 0, targetWidth(), targetHeight(), GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL gives the bottom row first; swapping rows from both ends puts the top first, and a middle
    // row stays put. The empty check above also keeps rows - 1 from wrapping at 0 rows.
    for (size_t top = 0, bottom = rows - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(rgba.begin() + static_cast<std::ptrdiff_t>(top * rowBytes),
                         rgba.begin() + static_cast<std::ptrdiff_t>((top + 1) * rowBytes),
                         rgba.begin() + static_cast<std::ptrdiff_t>(bottom * rowBytes));
    }
}

// Never gives null: a failed upload gives a handle whose placement has texture 0, which
// addListQuad skips. A handle counts only when this renderer's own set holds it, so one left by
// another renderer is not read but replaced.
const Gles2Renderer::UploadedTexture* Gles2Renderer::textureFor(const Texture& image) {
    auto* handle = static_cast<UploadedTexture*>(image.getBackendHandle());
    if (handle && uploaded.contains(handle)) {
        return handle;
    }
    ++frameStats.textureUploads;
    const std::vector<uint8_t>& pixels = image.getPixels();
    bool opaque = true;
    for (size_t alpha = 3; alpha < pixels.size() && opaque; alpha += 4) {
        opaque = pixels[alpha] == 255;
    }
    GlImagePlacement placement;
    if (!pages->add(image.getPixelsWide(), image.getPixelsHigh(), pixels.data(), placement)) {
        warnLine("gles2", kLogGlUpload, "cannot upload " + image.getPath() + ", it is not drawn");
    }
    // The handle is a cache beside the pixels, not part of the image's value; a failed upload is
    // remembered too, so it is not retried every frame.
    auto* mutableImage = const_cast<Texture*>(&image);
    handle =
        std::make_unique<UploadedTexture>(UploadedTexture{this, mutableImage, placement, opaque}).release();
    uploaded.insert(handle);
    mutableImage->setBackendHandle(handle, &Gles2Renderer::destroyUploaded);
    return handle;
}

// The parameter opaque is the UploadedTexture pointer here, not a blending flag. The handle points
// back to its renderer, which must still exist; the renderer's destructor drops its handles before
// anything else.
void Gles2Renderer::destroyUploaded(void* opaque) {
    std::unique_ptr<UploadedTexture> handle(static_cast<UploadedTexture*>(opaque));
    Gles2Renderer& owner = *handle->owner;
    owner.uploaded.erase(handle.get());
    if (owner.deletingUploads) {
        owner.pages->remove(handle->placement);
    }
}

// Labels are blended whatever their colour, since their edge pixels are partly covered. Nothing is
// drawn when the label texture is missing or the region is empty.
void Gles2Renderer::addText(const DrawText& command, const LabelAtlasRegion& region) {
    const GLuint texture = labelCache->getTexture();
    if (!texture || region.width == 0) {
        return;
    }
    const DrawQuad quad = textQuad(command, region, labelCache->getWidth(), labelCache->getHeight(),
                                   viewport.scale, viewport.offset);
    const Vec2 texCoords[4] = {quad.texCoord(0), quad.texCoord(1), quad.texCoord(2), quad.texCoord(3)};
    addQuad(texture, false, quad.corners, texCoords, quad.color);
}

Gles2Renderer::Box Gles2Renderer::boxOf(const Vec2 (&corners)[4]) {
    Box box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const Vec2& corner : corners) {
        box = {std::min(box.minX, corner.x), std::min(box.minY, corner.y), std::max(box.maxX, corner.x),
               std::max(box.maxY, corner.y)};
    }
    return box;
}

// Stores the quad in arrival order and links it to its batch through quadNext, so a batch can grow
// without moving vertices. Quads with textures A, B, A and the same blending, where the third
// overlaps nothing of B, leave quadNext as {2, -1, -1}: batch A runs 0 then 2, batch B holds 1.
void Gles2Renderer::addQuad(GLuint texture, bool opaque, const Vec2 (&corners)[4], const Vec2 (&texCoords)[4],
                            const Color4B& color) {
    const int quad = static_cast<int>(quadNext.size());
    for (int i = 0; i < 4; ++i) {
        quadVertices.push_back(Vertex{corners[i].x, corners[i].y, texCoords[i].x, texCoords[i].y, color.r,
                                      color.g, color.b, color.a});
    }
    quadNext.push_back(-1);
    const Box box = boxOf(corners);
    const size_t joined = batchToJoin(texture, opaque, box);
    if (joined == batches.size()) {
        batches.push_back(Batch{texture, quad, quad, 1, opaque, box});
        return;
    }
    Batch& batch = batches[joined];
    quadNext[static_cast<size_t>(batch.lastQuad)] = quad;
    batch.lastQuad = quad;
    ++batch.quadCount;
    batch.bounds = {std::min(batch.bounds.minX, box.minX), std::min(batch.bounds.minY, box.minY),
                    std::max(batch.bounds.maxX, box.maxX), std::max(batch.bounds.maxY, box.maxY)};
}

// Gives the index of the batch to join, or batches.size() for a new one. It may reorder batches on
// the way, so indices and references taken earlier no longer hold.
size_t Gles2Renderer::batchToJoin(GLuint texture, bool opaque, const Box& box) {
    // The nearest earlier batch of this texture and blending, looking back a bounded way: an opaque
    // quad in a blended batch would be blended too, which costs a read of every pixel it covers.
    const size_t count = batches.size();
    size_t found = count;
    for (size_t back = 1; back <= std::min(count, kBatchLookBack); ++back) {
        if (batches[count - back].texture == texture && batches[count - back].opaque == opaque) {
            found = count - back;
            break;
        }
    }
    // A full batch ends the search, even if an older one of the same texture has room.
    if (found == count || batches[found].quadCount >= kMaxQuadsPerCall) {
        return count;
    }
    if (found + 1 == count || !overlapsBatchesAfter(found, box)) {
        // Nothing drawn since that batch covers this quad: drawing it earlier changes no pixel.
        return found;
    }
    // With batches A, B and a new quad of A lying over B, A moves behind B when A's bounds do not
    // touch B, and the quad joins it there.
    if (!overlapsBatchesAfter(found, batches[found].bounds)) {
        // Nothing drawn since covers that batch: it can as well come now.
        const Batch moved = batches[found];
        batches.erase(batches.begin() + static_cast<std::ptrdiff_t>(found));
        batches.push_back(moved);
        return count - 1;
    }
    return count;
}

// Bounds are boxes around whole batches, so a gap inside one counts as covered. That can cost a
// draw call but does not change the picture.
bool Gles2Renderer::overlapsBatchesAfter(size_t index, const Box& box) const {
    for (size_t i = index + 1; i < batches.size(); ++i) {
        if (batches[i].bounds.overlaps(box)) {
            return true;
        }
    }
    return false;
}

void Gles2Renderer::flush() {
    if (batches.empty()) {
        return;
    }
    // The batches' quads next to each other, in batch order.
    vertices.clear();
    for (Batch& batch : batches) {
        const int first = static_cast<int>(vertices.size() / 4);
        for (int quad = batch.firstQuad; quad >= 0; quad = quadNext[static_cast<size_t>(quad)]) {
            auto corners = quadVertices.begin() + static_cast<std::ptrdiff_t>(quad) * 4;
            vertices.insert(vertices.end(), corners, corners + 4);
        }
        // firstQuad changes its meaning here, from the start of the chain to the batch's place in
        // vertices, so the chain has to be walked before this line.
        batch.firstQuad = first;
    }
    // Clip x = 2 * (offset + point * scale) / size - 1, and the same for y.
    const auto width = static_cast<float>(targetWidth());
    const auto height = static_cast<float>(targetHeight());
    gl.UseProgram(program);
    // With a width of 800, scale 2 and offset 100 the factor is 0.005 and the shift -0.75, so x =
    // 150 lands on pixel 400 and clip 0, the centre.
    gl.Uniform4f(mappingUniform, 2 * viewport.scale / width, 2 * viewport.scale / height,
                 2 * viewport.offset.x / width - 1, 2 * viewport.offset.y / height - 1);
    gl.BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl.ActiveTexture(GL_TEXTURE0);
    // The buffers take turns, one per flush, which gives the GPU time to finish with a buffer
    // before it is written again.
    const size_t buffer = nextVertexBuffer;
    nextVertexBuffer = (nextVertexBuffer + 1) % kVertexBuffers;
    gl.BindBuffer(GL_ARRAY_BUFFER, vertexBuffers[buffer]);
    const size_t bytes = vertices.size() * sizeof(Vertex);
    if (bytes > vertexBufferBytes[buffer]) {
        // At least doubling keeps reallocation rare as frames grow: a buffer of 1000 bytes asked
        // for 1200 gets 2000.
        vertexBufferBytes[buffer] = std::max(bytes, 2 * vertexBufferBytes[buffer]);
        gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBufferBytes[buffer]), nullptr,
                      GL_DYNAMIC_DRAW);
    }
    gl.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    gl.EnableVertexAttribArray(kPosition);
    gl.EnableVertexAttribArray(kTexCoord);
    gl.EnableVertexAttribArray(kColor);
    for (const Batch& batch : batches) {
        // The attributes start at the batch's first vertex, so the one index buffer serves every batch.
        const size_t first = static_cast<size_t>(batch.firstQuad) * 4 * sizeof(Vertex);
        gl.VertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                               bufferOffset(first + offsetof(Vertex, x)));
        gl.VertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                               bufferOffset(first + offsetof(Vertex, u)));
        gl.VertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                               bufferOffset(first + offsetof(Vertex, r)));
        if (batch.opaque) {
            gl.Disable(GL_BLEND);
        } else {
            gl.Enable(GL_BLEND);
        }
        gl.BindTexture(GL_TEXTURE_2D, batch.texture);
        gl.DrawElements(GL_TRIANGLES, batch.quadCount * 6, GL_UNSIGNED_SHORT, nullptr);
        ++frameStats.drawCalls;
    }
    // Clearing keeps the capacity, so later frames reuse the memory. The three go together, as
    // batches and quadNext hold quad numbers that index quadVertices.
    batches.clear();
    quadVertices.clear();
    quadNext.clear();
}

} // namespace engine
