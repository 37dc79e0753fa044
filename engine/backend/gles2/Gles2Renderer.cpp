/*
 * Turns draw lists into batched OpenGL ES 2.0 draw calls. A frame runs from beginFrame() through
 * any number of draw() calls to endFrame(). Each draw() walks the list, gathers quads and labels
 * into shared vertex and batch arrays, and flushes them at its end with one vertex upload and one
 * draw call a batch. Image textures belong to handles held by the images, while a set of those
 * handles lets the renderer recognise its own and take them back. The contextReady flag guards the
 * drawing calls, so a renderer that has lost its context skips them until it is restored.
 */
#include "engine/backend/gles2/Gles2Renderer.h"

#include <algorithm>
#include <cstddef>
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
// Texture and vertex colour both arrive premultiplied, so their plain product is premultiplied
// too.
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
// The triangles 0, 1, 2 and 2, 1, 3 share the diagonal between bottom right and top left.
constexpr GLushort kQuadIndices[6] = {0, 1, 2, 2, 1, 3}; // bottom-left, bottom-right, top-left, top-right

// Returns a shader the caller must delete, or 0 after logging the compiler's message and deleting
// the failed one.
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
    return renderer;
}

// The label cache keeps a reference to the table, so it is given the member and not the parameter.
// The member is declared before the cache and therefore outlives it.
Gles2Renderer::Gles2Renderer(const GlFunctions& functions)
    : gl(functions), labelCache(std::make_unique<Gles2LabelCache>(gl)) {}

Gles2Renderer::~Gles2Renderer() {
    // Images can outlive the renderer, and their handles point back to it, so they are taken back
    // while it still exists.
    dropUploads(contextReady);
    if (contextReady) {
        deleteContextObjects();
    } else {
        labelCache->forgetContext();
    }
}

void Gles2Renderer::forgetContext() {
    dropUploads(false);
    labelCache->forgetContext();
    program = 0;
    vertexBuffer = 0;
    indexBuffer = 0;
    whiteTexture = 0;
    contextReady = false;
}

bool Gles2Renderer::restoreContext() {
    // Names from the old context mean nothing in the new one and could hit unrelated objects
    // there, so they are forgotten and not deleted.
    if (contextReady) {
        forgetContext();
    }
    if (!buildContextObjects()) {
        forgetContext();
        return false;
    }
    return true;
}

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
    // Attribute locations take effect at the next link, so they are bound before it. They match
    // the constants flush() uses.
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
            // Quad 1 gets the indices 4, 5, 6, 6, 5, 7. The last quad ends at 16383 * 4 + 3 =
            // 65535, the largest value a 16-bit index holds.
            indices[quad * 6 + i] = static_cast<GLushort>(quad * 4 + kQuadIndices[i]);
        }
    }
    gl.GenBuffers(1, &indexBuffer);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)),
                  indices.data(), GL_STATIC_DRAW);
    gl.GenBuffers(1, &vertexBuffer);

    static constexpr uint8_t kWhite[4] = {255, 255, 255, 255};
    whiteTexture = createGlTexture(gl, 1, 1, kWhite);
    // The flag is set last, once every object exists; until then the drawing methods return early.
    contextReady = whiteTexture != 0;
    return contextReady;
}

void Gles2Renderer::deleteContextObjects() {
    gl.DeleteProgram(program);
    gl.DeleteBuffers(1, &vertexBuffer);
    gl.DeleteBuffers(1, &indexBuffer);
    gl.DeleteTextures(1, &whiteTexture);
}

void Gles2Renderer::dropUploads(bool deleteTextures) {
    deletingUploads = deleteTextures;
    std::unordered_set<UploadedTexture*> handles;
    // A dying handle erases itself from uploaded, so the loop walks a set that has been swapped
    // out and cannot change underneath it.
    handles.swap(uploaded);
    for (UploadedTexture* handle : handles) {
        handle->image->setBackendHandle(nullptr, nullptr);
    }
    // Back to the normal state, in which an image that dies or changes its handle deletes its GL
    // texture.
    deletingUploads = true;
}

void Gles2Renderer::beginFrame(const Gles2Viewport& frameViewport) {
    viewport = frameViewport;
    frameStats = {};
    labelRastersAtFrameStart = labelCache->getRasterCount();
    if (!contextReady) {
        return;
    }
    gl.Viewport(0, 0, viewport.targetWidth, viewport.targetHeight);
    // Alpha starts at 1 and premultiplied blending keeps it there, since a + 1 * (1 - a) = 1. That
    // is why readPixels() can return the bytes as straight RGBA without dividing by alpha.
    gl.ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    gl.Clear(GL_COLOR_BUFFER_BIT);
}

void Gles2Renderer::draw(const DrawList& list) {
    if (!contextReady) {
        return;
    }
    list.forEachInOrder([this](const DrawQuad& quad) { addListQuad(quad); },
                        [this](const DrawText& text) { addText(text); });
    flush();
}

void Gles2Renderer::addListQuad(const DrawQuad& quad) {
    const Vec2 texCoords[4] = {quad.texCoord(0), quad.texCoord(1), quad.texCoord(2), quad.texCoord(3)};
    const bool opaqueColour = quad.color.a == 255;
    if (!quad.texture) {
        addQuad(whiteTexture, opaqueColour, quad.corners, texCoords, quad.color);
    } else if (!quad.texture->isEmpty()) {
        const UploadedTexture* uploadedTexture = textureFor(*quad.texture);
        // A failed upload leaves a handle with texture 0, and its quads are skipped.
        if (uploadedTexture->texture) {
            addQuad(uploadedTexture->texture, uploadedTexture->opaque && opaqueColour, quad.corners,
                    texCoords, quad.color);
        }
    }
}

void Gles2Renderer::endFrame() {
    // The cache counts over its whole life, so the frame's share is the difference from the count
    // taken in beginFrame().
    frameStats.labelRasters = labelCache->getRasterCount() - labelRastersAtFrameStart;
    labelCache->endFrame();
    totalStats += frameStats;
}

void Gles2Renderer::finish() const {
    if (contextReady) {
        gl.Finish();
    }
}

void Gles2Renderer::readPixels(std::vector<uint8_t>& rgba) const {
    const auto rowBytes = static_cast<size_t>(viewport.targetWidth) * 4;
    const auto rows = static_cast<size_t>(viewport.targetHeight);
    rgba.assign(rowBytes * rows, 0);
    // The size comes from the last beginFrame(). Without a context the result is all zeros, and an
    // empty target returns here, before rows - 1 could wrap below zero.
    if (!contextReady || rgba.empty()) {
        return;
    }
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.ReadPixels(0, 0, viewport.targetWidth, viewport.targetHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // Swaps rows from both ends inwards: with 4 rows, 0 with 3 and 1 with 2. A middle row stays
    // where it is.
    for (size_t top = 0, bottom = rows - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(rgba.begin() + static_cast<std::ptrdiff_t>(top * rowBytes),
                         rgba.begin() + static_cast<std::ptrdiff_t>((top + 1) * rowBytes),
                         rgba.begin() + static_cast<std::ptrdiff_t>(bottom * rowBytes));
    }
}

const Gles2Renderer::UploadedTexture* Gles2Renderer::textureFor(const Texture& image) {
    auto* handle = static_cast<UploadedTexture*>(image.getBackendHandle());
    // The handle may come from another renderer, so the pointer is only looked up in the set and
    // not followed until it proves to be one of ours.
    if (handle && uploaded.contains(handle)) {
        return handle;
    }
    ++frameStats.textureUploads;
    const std::vector<uint8_t>& pixels = image.getPixels();
    premultiplied.resize(pixels.size());
    bool opaque = true;
    for (size_t i = 0; i < pixels.size(); i += 4) {
        const unsigned alpha = pixels[i + 3];
        opaque = opaque && alpha == 255;
        for (size_t c = 0; c < 3; ++c) {
            // Adding 127 rounds to the nearest value: colour 200 at alpha 128 gives (25600 + 127)
            // / 255 = 100.
            premultiplied[i + c] = static_cast<uint8_t>((pixels[i + c] * alpha + 127) / 255);
        }
        premultiplied[i + 3] = static_cast<uint8_t>(alpha);
    }
    GLuint texture = createGlTexture(gl, image.getPixelsWide(), image.getPixelsHigh(), premultiplied.data());
    if (!texture) {
        warnLine("gles2", kLogGlUpload, "cannot upload " + image.getPath() + ", it is not drawn");
    }
    // The handle is a cache beside the pixels, not part of the image's value; a failed upload is
    // remembered too, so it is not retried every frame.
    auto* mutableImage = const_cast<Texture*>(&image);
    // Ownership leaves the unique_ptr here and passes to the image, which gives the handle back
    // through destroyUploaded().
    handle =
        std::make_unique<UploadedTexture>(UploadedTexture{this, mutableImage, texture, opaque}).release();
    uploaded.insert(handle);
    mutableImage->setBackendHandle(handle, &Gles2Renderer::destroyUploaded);
    return handle;
}

// Takes ownership of the handle again, so it is freed on return. The GL texture goes with it
// unless dropUploads() has said that the context is gone.
void Gles2Renderer::destroyUploaded(void* opaque) {
    std::unique_ptr<UploadedTexture> handle(static_cast<UploadedTexture*>(opaque));
    Gles2Renderer& owner = *handle->owner;
    owner.uploaded.erase(handle.get());
    if (handle->texture && owner.deletingUploads) {
        owner.gl.DeleteTextures(1, &handle->texture);
    }
}

void Gles2Renderer::addText(const DrawText& command) {
    const Gles2LabelImage& image = labelCache->imageFor(command, viewport.scale);
    if (!image.texture) {
        return;
    }
    Vec2 corners[4];
    // The raster is measured in pixels and the placement in points, so a 90 pixel wide image at
    // scale 2 is placed 45 points wide.
    placeTextImage(command, static_cast<float>(image.width) / viewport.scale,
                   static_cast<float>(image.height) / viewport.scale, corners);
    // The raster's first row is its top, so the bottom corners sample v = 1 and the top ones v =
    // 0.
    static constexpr Vec2 kTexCoords[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    addQuad(image.texture, false, corners, kTexCoords, command.color);
}

void Gles2Renderer::addQuad(GLuint texture, bool opaque, const Vec2 (&corners)[4], const Vec2 (&texCoords)[4],
                            const Color4B& color) {
    int quad = static_cast<int>(vertices.size() / 4);
    for (int i = 0; i < 4; ++i) {
        vertices.push_back(Vertex{corners[i].x, corners[i].y, texCoords[i].x, texCoords[i].y, color.r,
                                  color.g, color.b, color.a});
    }
    // Only the last batch can grow, which keeps the list's order: textures A, A, B, A make three
    // batches. A full batch also starts a new one, because the index buffer reaches no further.
    // One quad that is not opaque makes its whole batch blend.
    if (!batches.empty() && batches.back().texture == texture &&
        batches.back().quadCount < kMaxQuadsPerCall) {
        ++batches.back().quadCount;
        batches.back().opaque = batches.back().opaque && opaque;
    } else {
        batches.push_back(Batch{texture, quad, 1, opaque});
    }
}

void Gles2Renderer::flush() {
    if (batches.empty()) {
        return;
    }
    // Clip x = 2 * (offset + point * scale) / size - 1, and the same for y.
    const auto width = static_cast<float>(viewport.targetWidth);
    const auto height = static_cast<float>(viewport.targetHeight);
    gl.UseProgram(program);
    // With a width of 800, scale 2 and no offset, the point x = 200 lands on pixel 400 and maps to
    // 200 * 4 / 800 - 1 = 0, the centre.
    gl.Uniform4f(mappingUniform, 2 * viewport.scale / width, 2 * viewport.scale / height,
                 2 * viewport.offsetX / width - 1, 2 * viewport.offsetY / height - 1);
    // The source is already multiplied by its alpha, hence the factor of one.
    gl.BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                  GL_STREAM_DRAW);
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
        // The colour bytes are normalized, so 255 reaches the shader as 1.0.
        gl.VertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                               bufferOffset(first + offsetof(Vertex, r)));
        if (batch.opaque) {
            gl.Disable(GL_BLEND);
        } else {
            gl.Enable(GL_BLEND);
        }
        gl.BindTexture(GL_TEXTURE_2D, batch.texture);
        // The null pointer is offset 0 in the bound index buffer; the attribute offsets alone
        // select the batch.
        gl.DrawElements(GL_TRIANGLES, batch.quadCount * 6, GL_UNSIGNED_SHORT, nullptr);
        ++frameStats.drawCalls;
    }
    // Emptied so that another draw() in the same frame does not send these quads again.
    vertices.clear();
    batches.clear();
}

} // namespace engine
