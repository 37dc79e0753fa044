#include "engine/runtime/DrawList.h"

#include <algorithm>

namespace engine {

void DrawList::grow() {
    // Growing is rare (the first frames of a scene), so it stays out of the inlined addQuad.
    constexpr size_t kFirstCapacity = 256;
    quads.resize(std::max(kFirstCapacity, quads.size() * 2));
}

} // namespace engine
