#pragma once

#include <cstdint>

#include "platform/core/TaskScheduler.h"

namespace kickvale {

class DrawRegistry;
class Engine;
class Lifecycle;
class Physics2D;
class SceneObject;
class TweenSystem;

// Game time, advanced one fixed step at a time.
struct StepClock {
    double time = 0.0;        // seconds of game time at the current step
    float deltaTime = 0.0f;   // length of the current step
    std::uint64_t steps = 0;  // steps taken
};

// What the parts of a running scene share, so that each part reads without the engine: the
// clock, the delayed tasks, and the arrays that colliders, bodies, drawables and cameras join
// while they are live (see Component). The engine makes one and points its scene roots at it.
struct World {
    StepClock clock;
    TaskScheduler tasks;
    TweenSystem* tweens = nullptr;
    Physics2D* physics = nullptr;
    DrawRegistry* drawables = nullptr;
    Lifecycle* lifecycle = nullptr;
    SceneObject* persistentRoot = nullptr;
    SceneObject* sceneRoot = nullptr;
    // Bumps whenever objects or components are added, removed or moved, so that orders taken
    // from the tree are taken again only when the tree has changed.
    std::uint64_t treeVersion = 0;
    Engine* engine = nullptr;  // for game code, through Component::GetEngine

    // Numbers every object in a depth-first walk, the screen's objects first, then persistent ones
    // (SceneObject::TreeOrder, Component::IndexInObject), when the tree has changed since the
    // last time.
    void NumberTree();

private:
    std::uint64_t numbered_ = ~std::uint64_t{0};
};

}  // namespace kickvale
