#pragma once

namespace engine {
class Node;
} // namespace engine

/// Freezes a part of a game's world for a pause: the actions, schedules and touch listeners of a
/// node and of every node below it.
class PauseTree {
public:
    PauseTree() = delete;

    /// Pauses (or resumes) root and everything below it. A node added later keeps its own state.
    static void setPaused(engine::Node* root, bool paused);
};
