#pragma once

#include "engine/backend/gles2/GlFunctions.h"

/// The entry points of gl, each wrapped in a ProcessAllocationCounter::Scope, so that what the GL
/// driver allocates inside its calls is counted apart from everything else
/// (ProcessAllocationCounter::inScopes()). For EglOffscreenTarget::create's wrap; one driver's table
/// at a time (every context of Mesa shares one).
engine::GlFunctions countedGlFunctions(const engine::GlFunctions& gl);
