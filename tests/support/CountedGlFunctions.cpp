#include "tests/support/CountedGlFunctions.h"

#include "tests/support/ProcessAllocationCounter.h"

namespace {

engine::GlFunctions driver; // the wrapped entry points

} // namespace

engine::GlFunctions countedGlFunctions(const engine::GlFunctions& gl) {
    driver = gl;
    engine::GlFunctions counted;
    // A captureless generic lambda converts to the entry point's own pointer type.
#define MINIGAMES_COUNTED_GL(type, name)                                                                     \
    counted.name = [](auto... arguments) {                                                                   \
        ProcessAllocationCounter::Scope inDriver;                                                            \
        return driver.name(arguments...);                                                                    \
    };
    MINIGAMES_GL_FUNCTIONS(MINIGAMES_COUNTED_GL)
#undef MINIGAMES_COUNTED_GL
    return counted;
}
