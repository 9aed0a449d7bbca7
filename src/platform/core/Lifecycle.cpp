/*
 * Decides when components get their callbacks: waking, going live or idle, starting and ending.
 * Activation, refresh and destruction lead to Update, which compares the state a component should
 * have with live_ and acts only on a change. Going live for the first time queues a component for
 * RunStarts, and Finish gives the last callbacks before it is freed.
 */
#include "platform/core/Lifecycle.h"

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace kickvale {

// Gathers Refs in tree order instead of plain pointers, since callbacks run from the list may free
// components further on.
void Lifecycle::Collect(SceneObject& top, std::vector<Ref<Component>>& out) const {
    std::vector<SceneObject*> stack{&top};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        for (const auto& c : o->components_) out.emplace_back(c.get());
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) {
            stack.push_back(it->get());
        }
    }
}

void Lifecycle::Activated(SceneObject& top) {
    if (quiet || !top.ActiveInHierarchy() || top.LiveWorld() != &world_) return;
    std::vector<Ref<Component>> branch;
    Collect(top, branch);
    // Every component wakes before any becomes live, so Awake may find its neighbours set up.
    for (const Ref<Component>& ref : branch) {
        Component* c = ref.Get();
        if (c && !c->destroyed_ && c->owner_->ActiveInHierarchy()) Wake(*c);
    }
    for (const Ref<Component>& ref : branch) {
        if (Component* c = ref.Get()) Update(*c, c->owner_->LiveWorld() == &world_);
    }
}

void Lifecycle::Refresh(SceneObject& top) {
    if (quiet) return;
    std::vector<Ref<Component>> branch;
    Collect(top, branch);
    // Callbacks may move things: where each component is counts when it is reached.
    for (const Ref<Component>& ref : branch) {
        if (Component* c = ref.Get()) Update(*c, c->owner_->LiveWorld() == &world_);
    }
}

void Lifecycle::Refresh(Component& component) {
    if (quiet) return;
    Update(component, component.owner_->LiveWorld() == &world_);
}

void Lifecycle::Added(Component& component) {
    if (quiet || !component.owner_->ActiveInHierarchy()) return;
    Wake(component);
    Refresh(component);
}

void Lifecycle::Wake(Component& c) {
    if (c.awoken_ || c.destroyed_) return;
    // Set before the call, so an Awake that leads back here does not wake the component twice.
    c.awoken_ = true;
    c.Awake();
}

void Lifecycle::Update(Component& c, bool inWorld) {
    const bool live = inWorld && c.awoken_ && c.enabled_ && !c.destroyed_ &&
                      c.owner_->ActiveInHierarchy() && !c.owner_->IsDestroyed();
    if (live == c.live_) return;
    // Changed before the callbacks, so a nested call that wants the same state returns at once.
    // OnEnable runs after joining the world and OnDisable before leaving it, so both find the
    // component joined.
    c.live_ = live;
    if (live) {
        c.JoinWorld(world_);
        // A component switched off and on again before its Start is still queued only once.
        if (!c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            startQueue_.emplace_back(&c);
        }
        c.OnEnable();
    } else {
        c.OnDisable();
        c.LeaveWorld(world_);
    }
}

void Lifecycle::MarkDestroyed(SceneObject& top) {
    std::vector<SceneObject*> stack{&top};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        o->destroyed_ = true;
        for (const auto& c : o->components_) c->destroyed_ = true;
        for (const auto& child : o->children_) stack.push_back(child.get());
    }
    Refresh(top);
}

void Lifecycle::MarkDestroyed(Component& component) {
    component.destroyed_ = true;
    Refresh(component);
}

void Lifecycle::Finish(SceneObject& top) {
    std::vector<Ref<Component>> branch;
    Collect(top, branch);
    // The whole branch is marked first, so no callback below can make another of its components
    // live again.
    for (const Ref<Component>& ref : branch) {
        if (Component* c = ref.Get()) c->destroyed_ = true;
    }
    for (const Ref<Component>& ref : branch) {
        if (Component* c = ref.Get()) Finish(*c);
    }
}

void Lifecycle::Finish(Component& c) {
    c.destroyed_ = true;
    if (c.live_) Update(c, false);
    // A component that was not woken gets no OnDestroy.
    if (c.awoken_) {
        c.awoken_ = false;  // once only
        c.OnDestroy();
    }
}

void Lifecycle::RunStarts() {
    std::vector<Ref<Component>> queue;
    // Starts queued during a Start wait for the next call. A component no longer live loses its
    // queue mark, so going live again queues it anew.
    queue.swap(startQueue_);
    for (const Ref<Component>& ref : queue) {
        Component* c = ref.Get();
        if (!c) continue;
        c->startQueued_ = false;
        if (c->started_ || !c->live_) continue;
        c->started_ = true;
        c->Start();
    }
}

}  // namespace kickvale
