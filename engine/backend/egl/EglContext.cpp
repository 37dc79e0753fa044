/*
 * Brings up OpenGL ES 2.0 through EGL without a window. createPbuffer() opens and initializes a
 * display, chooses a configuration, binds the ES API, creates the context and the pbuffer, and
 * last makes them current; a step that fails is logged and ends it with null. Until the EglContext
 * object exists, createPbuffer() has to destroy a created context by hand; from then on the
 * destructor releases both context and surface.
 */
#include "engine/backend/egl/EglContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cassert>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/base/EngineLogSites.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

void logEglFailure(const char* what) {
    char text[160];
    // eglGetError() reports on the latest EGL call of this thread and resets the error, so this
    // has to run before any clean-up call.
    std::snprintf(text, sizeof text, "%s (EGL error 0x%04x); no GL context", what,
                  static_cast<unsigned>(eglGetError()));
    warnLine("egl", kLogEgl, text);
}

bool hasClientExtension(const char* name) {
    // Client extensions are those queried without a display. An EGL that cannot list them returns
    // null, which counts as not having the extension.
    const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    return extensions && std::strstr(extensions, name) != nullptr;
}

EGLDisplay headlessDisplay() {
    if (hasClientExtension("EGL_MESA_platform_surfaceless")) {
        // eglGetProcAddress() may return a non-null pointer even for an unsupported function, so
        // the extension check has to come first.
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay) {
            EGLDisplay display =
                getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            if (display != EGL_NO_DISPLAY) {
                return display;
            }
        }
    }
    return eglGetDisplay(EGL_DEFAULT_DISPLAY);
}

} // namespace

std::unique_ptr<EglContext> EglContext::createPbuffer(int width, int height) {
    assert(width > 0 && height > 0 && "a pbuffer needs a positive size");
    EGLDisplay display = headlessDisplay();
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
        logEglFailure("cannot open an EGL display");
        return nullptr;
    }
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT,
                                       EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_ES2_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_ALPHA_SIZE,
                                       8,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    // Finding no match is not an EGL error: the call succeeds with configs at 0, hence the
    // separate test. The API is bound before eglCreateContext(), which creates a context for
    // whichever API is bound.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &configs) || configs < 1 ||
        !eglBindAPI(EGL_OPENGL_ES_API)) {
        logEglFailure("no EGL configuration for OpenGL ES 2.0 pbuffers");
        return nullptr;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        logEglFailure("cannot create an OpenGL ES 2.0 context");
        return nullptr;
    }
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    EGLSurface surface = eglCreatePbufferSurface(display, config, surfaceAttributes);
    if (surface == EGL_NO_SURFACE) {
        logEglFailure("cannot create a pbuffer");
        eglDestroyContext(display, context);
        return nullptr;
    }
    std::unique_ptr<EglContext> created(new EglContext(display, surface, context, width, height));
    // On failure created goes out of scope, and its destructor frees the surface and the context.
    if (!created->makeCurrent()) {
        logEglFailure("cannot make the context current");
        return nullptr;
    }
    return created;
}

EglContext::~EglContext() {
    // EGL puts off destroying a context or surface while it is current, so this one is released
    // first. Another context that is current on the thread is left alone.
    if (eglGetCurrentContext() == context) {
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }
    eglDestroySurface(display, surface);
    eglDestroyContext(display, context);
}

bool EglContext::makeCurrent() {
    return eglMakeCurrent(display, surface, surface, context) == EGL_TRUE;
}

void* EglContext::procAddress(const char* name) {
    return reinterpret_cast<void*>(eglGetProcAddress(name));
}

} // namespace engine
