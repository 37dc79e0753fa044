/*
 * Fills the entry point table by expanding the shared list into one lookup a name, so the field
 * Clear gets loader("glClear").
 */
#include "engine/backend/gles2/GlFunctions.h"

#include <string>

#include "engine/base/EngineLogSites.h"
#include "engine/base/Log.h"

namespace engine {

bool GlFunctions::load(GlProcLoader loader) {
    bool complete = true;
// A null result does not end the load: the names after it are still looked up, and one miss makes
// the result false.
#define MINIGAMES_GL_LOAD(type, name)                                                                        \
    name = reinterpret_cast<type>(loader("gl" #name));                                                       \
    if (!(name)) {                                                                                           \
        warnLine("gles2", kLogGlMissingEntryPoint, "the GL context has no gl" #name);                        \
        complete = false;                                                                                    \
    }
    MINIGAMES_GL_FUNCTIONS(MINIGAMES_GL_LOAD)
#undef MINIGAMES_GL_LOAD
    return complete;
}

} // namespace engine
