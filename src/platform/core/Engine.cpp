/*
 * Drives the game from one object: the engine owns the scene trees and subsystems, advances them
 * in Step and shows them in Draw. A step brings in the requested screen, then takes input, starts,
 * movement, updates and tasks in a fixed order, and removes destroyed objects last. Screen loads
 * and destruction are put off through pendingScreen_ and the two destroy queues, so the tree keeps
 * its objects while components run. The subsystems share world_, which holds the clock and
 * pointers to them. Store writes are grouped in a batch around each step and each load.
 */
#include "platform/core/Engine.h"

#include <cassert>
#include <cmath>
#include <exception>

#include "platform/backend/Backend.h"
#include "platform/core/Component.h"
#include "platform/core/HeapTrim.h"
#include "platform/core/Log.h"
#include "platform/render/RenderList.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/SceneLoader.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/PointerDispatcher.h"

namespace kickvale {
namespace {
Engine* g_current = nullptr;

// storeCopy wins when both flags are set, so storeCreatedLater matters only for a store that
// writes its file.
SettingsStore::Access StoreAccess(const EngineConfig& config) {
    if (config.storeCopy) return SettingsStore::Access::CopyOnly;
    return config.storeCreatedLater ? SettingsStore::Access::ReadWriteCreateLater
                                    : SettingsStore::Access::ReadWrite;
}
}  // namespace

// The parameter is moved into config_, so every later initializer reads the member instead. The
// looks stream takes its seed from LastSeed(), which ties it to the main stream even when the seed
// is a fresh one.
Engine::Engine(Backend& backend, EngineConfig config)
    : backend_(backend),
      config_(std::move(config)),
      files_(backend.Files()),
      sprites_(files_, config_.assetsDir + "/sprites"),
      store_(std::make_unique<SettingsStore>(config_.storePath, StoreAccess(config_))),
      renderList_(std::make_unique<RenderList>()),
      pointer_(std::make_unique<PointerDispatcher>()),
      sceneRoot_(std::make_unique<SceneObject>()),
      persistentRoot_(std::make_unique<SceneObject>()),
      generator_(config_.seed ? *config_.seed : RandomGenerator::FreshSeed()),
      looksGenerator_(RandomGenerator::LooksSeed(generator_.LastSeed())) {
    // lifecycle_ and drawables_ already hold a reference to world_, so these pointers have to be
    // set before any object enters the tree.
    world_.tweens = &tweens_;
    world_.physics = &physics_;
    world_.drawables = &drawables_;
    world_.lifecycle = &lifecycle_;
    world_.engine = this;
    world_.persistentRoot = persistentRoot_.get();
    world_.sceneRoot = sceneRoot_.get();
    // Only the two roots are given worldRoot_ here; Destroy(SceneObject*) refuses an object that
    // has it.
    sceneRoot_->worldRoot_ = &world_;
    persistentRoot_->worldRoot_ = &world_;
    store_->SetCommitHook([this] { files_.AfterCommit(store_->Path()); });
    // Engines can nest: the one that was current is remembered here and put back by the
    // destructor.
    previous_ = g_current;
    g_current = this;
}

// Components get OnDestroy while both trees and the subsystems still exist, and only then are the
// trees freed. g_current is restored last, and only if it still points here, since another engine
// may have become current by stepping.
Engine::~Engine() {
    backend_.Forget(*renderList_);
    lifecycle_.Finish(*sceneRoot_);
    lifecycle_.Finish(*persistentRoot_);
    sceneRoot_.reset();
    persistentRoot_.reset();
    if (g_current == this) g_current = previous_;
}

Engine& Engine::Current() {
    assert(g_current && "no engine is running");
    return *g_current;
}

bool Engine::HasCurrent() {
    return g_current != nullptr;
}

// Rounds because the float step length is slightly more than 1/60: 0.1 s divides to just under 6,
// which truncation would turn into 5 steps.
long long Engine::StepsIn(float seconds) {
    return std::llround(static_cast<double>(seconds) / static_cast<double>(kStepSeconds));
}

// Takes over as current, so engines that step in turn each see their own state through Current().
// The pending screen loads before this step's batch opens because LoadScreenNow opens one of its
// own.
void Engine::Step(float dt) {
    g_current = this;
    LoadPendingScreen();
    StepClock& clock = world_.clock;
    clock.deltaTime = dt;
    clock.time += dt;
    ++clock.steps;
    // What the step's events write lands whole or not at all, before anything shows it.
    store_->BeginBatch();

    backend_.PollInput(input_);
    backend_.PumpServiceEvents();
    pointer_->Process(input_, world_);

    // Comes ahead of the Update loop, which skips a component whose started_ is not yet set.
    lifecycle_.RunStarts();

    tweens_.Update(TweenSystem::Pass::Motion);
    physics_.Step(dt);

    // The loop walks a snapshot, so a component added meanwhile is not visited and one that stops
    // being live is skipped by the check. The raw pointers hold because Destroy only queues and
    // LoadScreen only notes a name.
    CollectActive(stepComponents_);
    for (Component* c : stepComponents_) {
        if (c->started_ && c->live_) c->Update();
    }

    world_.tasks.RunDue(clock.time);
    tweens_.Update(TweenSystem::Pass::Other);

    // Collected afresh, since updates, tasks and tweens may have changed what is active.
    CollectActive(stepComponents_);
    for (Component* c : stepComponents_) {
        if (c->started_ && c->live_) c->LateUpdate();
    }

    // Runs inside the batch, so what OnDestroy writes to the store lands with the rest of the
    // step.
    ApplyDestroyQueue();
    store_->EndBatch();
}

// Trimming waits until after Present and happens once per screen change, not on every picture.
void Engine::Draw() {
    renderList_->Build(drawables_);
    backend_.Present(*renderList_);
    if (screenChanged_) {
        // The new screen's first picture has taken the place of the last one's.
        screenChanged_ = false;
        HeapTrim::GiveBackFree();
    }
}

void Engine::Frame(float dt) {
    Step(dt);
    Draw();
    // Loading here as well lets the caller see the new screen as soon as Frame returns, without
    // waiting for the next Step.
    LoadPendingScreen();
}

void Engine::LoadPendingScreen() {
    if (!pendingScreen_) return;
    // The request is cleared before loading. A screen asked for while the new one wakes is
    // therefore kept for the next call, and a screen that fails to load is not tried again every
    // step.
    const std::string name = *pendingScreen_;
    pendingScreen_.reset();
    LoadScreenNow(name);
}

SceneSources Engine::Sources() {
    return {files_, config_.assetsDir, config_.sceneDirs, registry_, sprites_, clips_};
}

// A second request before the load replaces the first.
void Engine::LoadScreen(std::string name) {
    pendingScreen_ = std::move(name);
}

bool Engine::LoadScreenNow(const std::string& name) {
    g_current = this;
    store_->BeginBatch();
    const bool loaded = LoadScreenInBatch(name);
    store_->EndBatch();
    return loaded;
}

// Builds the whole tree apart from the running scene, so both failure paths return before anything
// of the old screen is touched.
bool Engine::LoadScreenInBatch(const std::string& name) {
    SceneLoader loader(Sources());
    std::unique_ptr<SceneObject> tree;
    try {
        tree = loader.LoadScreen(name);
    } catch (const std::exception& e) {
        // Whatever a scene file holds, the game goes on with the screen it has.
        Log::Write("Screen " + name + " could not be loaded: " + e.what());
        return false;
    }
    if (!tree) {
        Log::Write("Screen " + name + " could not be loaded:");
        for (const std::string& error : loader.Errors()) Log::Write(error);
        return false;
    }
    ClearScreen();
    screenChanged_ = true;

    // Taking the front child each time keeps the file's order and empties the temporary root,
    // which is then dropped.
    while (!tree->children_.empty()) {
        sceneRoot_->Attach(tree->Detach(tree->children_.front().get()));
    }
    ++world_.treeVersion;
    activeScreen_ = name;
    // Every component of the new screen wakes before any of them starts.
    lifecycle_.Activated(*sceneRoot_);
    return true;
}

// Finishes the old screen's components while their tree is still whole, then frees it. sceneRoot_
// itself stays, so world_.sceneRoot remains valid, and the persistent tree is not touched.
void Engine::ClearScreen() {
    lifecycle_.Finish(*sceneRoot_);
    for (const auto& top : sceneRoot_->children_) tweens_.Stop(*top);
    sceneRoot_->children_.clear();
    ++world_.treeVersion;
    pointer_->OnScreenShown(world_.clock.time, input_.pointerHeld);
}

bool Engine::PointerPressCounts() const {
    return pointer_->PressCounts();
}

bool Engine::AcceptsPressAt(double time) const {
    return pointer_->AcceptsPressAt(time);
}

SceneObject* Engine::CreateObject(std::string name, SceneObject* parent) {
    return (parent ? parent : sceneRoot_.get())->CreateChild(std::move(name));
}

// Where both trees have the same path, the screen's object hides the persistent one.
SceneObject* Engine::Find(std::string_view path) const {
    if (path.empty()) return nullptr;
    if (SceneObject* found = sceneRoot_->Find(path)) return found;
    return persistentRoot_->Find(path);
}

namespace {
// Depth first, a parent before its children; root itself is not tested. Inactive branches are
// searched too, so pred must reject what the caller does not want.
template <class Pred>
SceneObject* FindFirst(const SceneObject& root, Pred pred) {
    for (const auto& child : root.Children()) {
        if (pred(*child)) return child.get();
        if (SceneObject* found = FindFirst(*child, pred)) return found;
    }
    return nullptr;
}

// Visits in the same order as FindFirst, so the first entry of FindAllWithTag is what FindWithTag
// returns.
template <class Pred>
void FindEvery(const SceneObject& root, Pred pred, std::vector<SceneObject*>& out) {
    for (const auto& child : root.Children()) {
        if (pred(*child)) out.push_back(child.get());
        FindEvery(*child, pred, out);
    }
}
}  // namespace

SceneObject* Engine::FindByName(std::string_view name) const {
    // An object queued for destruction stays in the tree until the step ends, so it has to be
    // filtered out here.
    auto byName = [&](const SceneObject& o) { return !o.IsDestroyed() && o.name == name; };
    if (SceneObject* found = FindFirst(*sceneRoot_, byName)) return found;
    return FindFirst(*persistentRoot_, byName);
}

SceneObject* Engine::FindWithTag(std::string_view tag) const {
    auto byTag = [&](const SceneObject& o) {
        return !o.IsDestroyed() && o.tag == tag && o.ActiveInHierarchy();
    };
    if (SceneObject* found = FindFirst(*sceneRoot_, byTag)) return found;
    return FindFirst(*persistentRoot_, byTag);
}

std::vector<SceneObject*> Engine::FindAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    auto byTag = [&](const SceneObject& o) {
        return !o.IsDestroyed() && o.tag == tag && o.ActiveInHierarchy();
    };
    FindEvery(*sceneRoot_, byTag, out);
    FindEvery(*persistentRoot_, byTag, out);
    return out;
}

namespace {
// Copies a branch without attaching it and notes every original with its copy in map. References
// inside the cloned components are left for Instantiate to re-point.
std::unique_ptr<SceneObject> CloneTree(const SceneObject& original, CopyMap& map) {
    auto copy = std::make_unique<SceneObject>(original.name);
    copy->tag = original.tag;
    copy->SetActive(original.ActiveSelf());
    copy->transform.SetLocalPosition(original.transform.LocalPosition());
    copy->transform.SetLocalRotation(original.transform.LocalRotation());
    copy->transform.SetLocalScale(original.transform.LocalScale());
    map.objects[&original] = copy.get();
    for (const auto& component : original.Components()) {
        Component* clone = copy->AddComponent(component->Clone());
        map.components[component.get()] = clone;
    }
    for (const auto& child : original.Children()) copy->AddChild(CloneTree(*child, map));
    return copy;
}
}  // namespace

// Remapping waits for the full map because a component may refer to an object cloned after it,
// such as a child of its own object. Attaching comes last, so components wake with their
// references already re-pointed.
SceneObject* Engine::Instantiate(const SceneObject& original, SceneObject* parent) {
    CopyMap map;
    std::unique_ptr<SceneObject> copy = CloneTree(original, map);
    for (const auto& [from, to] : map.components) {
        for (const auto& field : to->Type().Fields()) field->Remap(*to, map);
    }
    return (parent ? parent : sceneRoot_.get())->AddChild(std::move(copy));
}

// Tweens and tasks of the whole branch stop now, though the objects remain until
// ApplyDestroyQueue. Only the top is queued, as its branch goes with it. Null, a repeated call and
// the engine's roots are ignored.
void Engine::Destroy(SceneObject* object) {
    if (!object || object->destroyed_ || object->worldRoot_) return;
    std::vector<SceneObject*> stack{object};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        tweens_.Stop(*o);
        for (const auto& c : o->components_) world_.tasks.StopAll(*c);
        for (const auto& child : o->children_) stack.push_back(child.get());
    }
    lifecycle_.MarkDestroyed(*object);
    destroyObjects_.emplace_back(object);
}

void Engine::Destroy(Component* component) {
    if (!component || component->destroyed_) return;
    world_.tasks.StopAll(*component);
    lifecycle_.MarkDestroyed(*component);
    destroyComponents_.emplace_back(component);
}

// Does nothing for an object without a parent or one already directly under the persistent root.
void Engine::DontDestroyOnLoad(SceneObject* object) {
    if (!object || !object->parent_ || object->parent_ == persistentRoot_.get()) return;
    object->SetParent(*persistentRoot_, true);
}

// The stack gives tree order: with children A and B, B is pushed first, so A and its whole branch
// come out before B. The scene root is pushed last for the same reason, putting screen objects
// ahead of persistent ones. An inactive object cuts off its branch.
void Engine::CollectActive(std::vector<Component*>& out) {
    out.clear();
    std::vector<SceneObject*>& stack = walkStack_;
    stack.clear();
    stack.push_back(persistentRoot_.get());
    stack.push_back(sceneRoot_.get());
    while (!stack.empty()) {
        SceneObject* object = stack.back();
        stack.pop_back();
        if (!object->activeInHierarchy_) continue;
        for (const auto& c : object->components_) {
            if (c->live_) out.push_back(c.get());
        }
        for (auto it = object->children_.rbegin(); it != object->children_.rend(); ++it) {
            stack.push_back(it->get());
        }
    }
}

// Repeats until both queues are empty, because OnDestroy may destroy more. Each queue is swapped
// into a local list first, so such calls never grow the list being walked. A null Ref is skipped:
// its target went earlier, for instance a child queued along with its parent.
void Engine::ApplyDestroyQueue() {
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(destroyComponents_);
        for (const Ref<Component>& ref : components) {
            Component* c = ref.Get();
            if (!c) continue;
            lifecycle_.Finish(*c);
            auto& list = c->owner_->components_;
            std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
            ++world_.treeVersion;
        }
        std::vector<Ref<SceneObject>> objects;
        objects.swap(destroyObjects_);
        for (const Ref<SceneObject>& ref : objects) {
            SceneObject* o = ref.Get();
            if (!o) continue;
            lifecycle_.Finish(*o);
            if (SceneObject* parent = o->parent_) {
                parent->Detach(o);
                ++world_.treeVersion;
            }
        }
    }
}

}  // namespace kickvale
