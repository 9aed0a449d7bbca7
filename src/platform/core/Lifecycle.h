#pragma once

#include <vector>

#include "platform/core/Ref.h"

namespace kickvale {

class Component;
class SceneObject;
struct World;

// The calls a component gets as it enters, lives in and leaves the running scene (the order is
// in Component.h). SceneObject and Component report changes here; the engine runs the starts
// at the beginning of a step and the destruction at its end.
class Lifecycle {
public:
    explicit Lifecycle(World& world) : world_(world) {}

    // top became active in the running scene, or was added to it: its components that never
    // woke wake, then every component that should be live is.
    void Activated(SceneObject& top);
    // Brings the components of top's branch, or one component, in line with what they should
    // be: live or not.
    void Refresh(SceneObject& top);
    void Refresh(Component& component);
    // A component added to an object of the running scene.
    void Added(Component& component);
    // Marks a branch or one component destroyed: they stop being live at once and get
    // OnDestroy when Finish is called.
    void MarkDestroyed(SceneObject& top);
    void MarkDestroyed(Component& component);
    // OnDestroy for the branch's components that woke (stopping them first).
    void Finish(SceneObject& top);
    void Finish(Component& component);

    void RunStarts();

    // While set, changes to the tree call nothing (a screen being put in place, an object
    // moving between the engine's roots).
    bool quiet = false;

private:
    void Wake(Component& component);
    void Update(Component& component, bool inWorld);
    void Collect(SceneObject& top, std::vector<Ref<Component>>& out) const;

    World& world_;
    std::vector<Ref<Component>> startQueue_;
};

}  // namespace kickvale
