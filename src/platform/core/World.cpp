/*
 * Gives scene objects and their components order numbers, redone only after the tree version has
 * changed.
 */
#include "platform/core/World.h"

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace kickvale {

void World::NumberTree() {
    // numbered_ starts at the largest value, so the first call does its work even at version 0.
    if (numbered_ == treeVersion) return;
    numbered_ = treeVersion;
    std::uint32_t next = 0;
    std::vector<SceneObject*> stack;
    for (SceneObject* root : {persistentRoot, sceneRoot}) {  // the screen's come out first
        if (root) stack.push_back(root);
    }
    while (!stack.empty()) {
        SceneObject* object = stack.back();
        stack.pop_back();
        object->treeOrder_ = next++;
        std::uint16_t index = 0;
        for (const auto& c : object->components_) c->indexInObject_ = index++;
        // Pushed in reverse because the stack pops the last one first: children A, B are pushed B,
        // A, so A and its whole subtree are numbered before B.
        for (auto it = object->children_.rbegin(); it != object->children_.rend(); ++it) {
            stack.push_back(it->get());
        }
    }
}

}  // namespace kickvale
