#pragma once

namespace g4 {

/// The two-phase creation of the game's nodes: construct, init(args...), hand to the autorelease
/// pool. A node whose init fails is destroyed and null is returned.
template <typename T, typename... Args> T* createNode(const Args&... args) {
    auto* node = new T();
    if (!node->init(args...)) {
        node->release();
        return nullptr;
    }
    node->autorelease();
    return node;
}

} // namespace g4
