#pragma once

#include <memory>

namespace engine {

/// An OpenGL ES 2.0 context for drawing without a window: EGL on Mesa's surfaceless platform (no
/// display server; the default display where that platform is missing), with a pbuffer of a fixed
/// size as its framebuffer. Current on the thread that made it, until another is made current.
class EglContext {
public:
    /// A context with a width x height pbuffer, made current; null (logged once with EGL's error)
    /// when EGL cannot make one.
    static std::unique_ptr<EglContext> createPbuffer(int width, int height);
    /// Releases the context and the surface; not current anywhere afterwards.
    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    /// Makes this context current on the calling thread; false when EGL refuses.
    [[nodiscard]] bool makeCurrent();
    /// A GL or EGL entry point by name (a GlProcLoader) of whatever EGL context is current, null when
    /// the driver has none.
    static void* procAddress(const char* name);

    int getWidth() const { return width; }
    int getHeight() const { return height; }

private:
    EglContext(void* eglDisplay, void* eglSurface, void* eglContext, int pixelWidth, int pixelHeight)
        : display(eglDisplay), surface(eglSurface), context(eglContext), width(pixelWidth),
          height(pixelHeight) {}

    // EGL's handles, kept opaque so that this header needs no EGL headers.
    void* display;
    void* surface;
    void* context;
    int width;
    int height;
};

} // namespace engine
