// The JVM test's stand-in for GLSurfaceView: an EGL pbuffer made current on the calling thread, so
// the game library's natives draw onto it as they would onto the phone's surface, and its pixels.
#include <jni.h>

#include <memory>
#include <vector>

#include "engine/backend/egl/EglContext.h"
#include "engine/backend/gles2/GlFunctions.h"

namespace {

// Shared by the three natives below; null before create, after destroy and after a failed create.
std::unique_ptr<engine::EglContext> surface;

} // namespace

extern "C" JNIEXPORT jboolean JNICALL Java_org_minigames_test_EglTestSurface_create(JNIEnv*, jclass,
                                                                                    jint width, jint height) {
    // Lets go of an earlier surface before the new one is made, so the two never exist side by
    // side.
    surface.reset();
    surface = engine::EglContext::createPbuffer(width, height);
    return surface ? JNI_TRUE : JNI_FALSE;
}

extern "C" JNIEXPORT void JNICALL Java_org_minigames_test_EglTestSurface_destroy(JNIEnv*, jclass) {
    // Does nothing when there is no surface, so a second call is harmless.
    surface.reset();
}

extern "C" JNIEXPORT jbyteArray JNICALL Java_org_minigames_test_EglTestSurface_readPixels(JNIEnv* env,
                                                                                          jclass) {
    engine::GlFunctions gl;
    // The surface is tested first, so no GL function is looked up without one.
    if (!surface || !gl.load(&engine::EglContext::procAddress)) {
        return nullptr;
    }
    const int width = surface->getWidth();
    const int height = surface->getHeight();
    const auto rowBytes = static_cast<size_t>(width) * 4;
    std::vector<jbyte> bottomUp(rowBytes * static_cast<size_t>(height));
    // Rows are packed without padding, as rowBytes assumes.
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    jbyteArray pixels = env->NewByteArray(static_cast<jsize>(bottomUp.size()));
    if (!pixels) {
        // The failed allocation leaves an OutOfMemoryError pending, which Java sees on return.
        return nullptr;
    }
    // GL delivers the bottom row first, so the rows are turned over: with a height of 3, row 0 is
    // copied from row 2.
    for (int row = 0; row < height; ++row) {
        env->SetByteArrayRegion(pixels, static_cast<jsize>(static_cast<size_t>(row) * rowBytes),
                                static_cast<jsize>(rowBytes),
                                bottomUp.data() + static_cast<size_t>(height - 1 - row) * rowBytes);
    }
    return pixels;
}
