/*
 * Applies one pause state to a node, then walks depth-first through its whole subtree.
 */
#include "gui/base/PauseTree.h"

#include "engine/scene/Node.h"

void PauseTree::setPaused(engine::Node* root, bool paused) {
    if (paused) {
        root->pause();
    } else {
        root->resume();
    }
    for (const auto& child : root->getChildren()) {
        setPaused(child.get(), paused);
    }
}
