#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/TweenSystem.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/core/Input.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/RandomGenerator.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TaskScheduler.h"
#include "platform/core/World.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/DrawRegistry.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/scene/ComponentRegistry.h"

namespace kickvale {

class Backend;
class Camera;
class FileSystem;
class PointerDispatcher;
class RenderList;
class SettingsStore;
struct SceneSources;

struct EngineConfig {
    std::string assetsDir;                    // holds scenes/, prefabs/, sprites/
    std::string storePath;                    // settings store file; empty keeps it in memory
    std::vector<std::string> sceneDirs = {};  // more scene folders, after assetsDir/scenes
    std::optional<std::uint32_t> seed = {};   // none: a fresh seed
    bool storeCopy = false;  // read the store file once; every change stays in memory
    // No store file yet: it is made at the first save or Store().CreateFile(), not at the start.
    bool storeCreatedLater = false;
};

// The running game: the scene of the active screen, time, input, the step and the draw, and the
// engine's subsystems. One engine is current at a time; components and the game's static
// services reach it through Current().
//
// The game advances in fixed steps of kStepSeconds; drawing is apart and changes nothing, so a
// display may draw more or less often than the game steps (see DisplaySteps). One step, on the one
// main thread:
//  1. input (and service callbacks); button presses and releases
//  2. Start of components that became live since the last step
//  3. tweens that move things, then bodies move, then trigger contacts are found (swept along
//     the step) and dispatched, exits then enters
//  4. Update of every live component
//  5. delayed tasks that are due, then the remaining tweens
//  6. LateUpdate (camera follow); destruction queued during the step; the store's saves of the
//     step land in one transaction
// A screen load asked for during a step happens between steps: before the next one begins
// (its saves land in one transaction of their own).
class Engine {
public:
    Engine(Backend& backend, EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    // The length of a step of game time, whatever paces the steps.
    static constexpr int kStepsPerSecond = 60;
    static constexpr float kStepSeconds = 1.0f / kStepsPerSecond;
    // How many steps make seconds, to the nearest.
    static long long StepsIn(float seconds);

    // All game logic of one step of dt seconds (kStepSeconds in the game; tests may use others).
    void Step(float dt = kStepSeconds);
    // Builds the render list of the scene as it is and hands it to the backend.
    void Draw();
    // Step, draw, and the screen load the step asked for: one frame of a headless run, a script
    // or a test, where every frame is one step.
    void Frame(float dt = kStepSeconds);

    // Screens. A load asked for during a step happens between steps.
    void LoadScreen(std::string name);
    // Loads at once (outside a step): for start-up, tools and tests. False, with the reasons
    // logged, when the scene file is missing or broken; the old screen is then kept.
    bool LoadScreenNow(const std::string& name);
    const std::string& ActiveScreen() const { return activeScreen_; }
    bool ScreenLoadPending() const { return pendingScreen_.has_value(); }

    // Time.
    float DeltaTime() const { return world_.clock.deltaTime; }
    double Time() const { return world_.clock.time; }
    std::uint64_t StepCount() const { return world_.clock.steps; }

    const InputState& Input() const { return input_; }
    // False for a press that began on the screen before, or in the first moments after this
    // screen was shown (see PointerDispatcher). Components that read the pointer themselves
    // ignore such a press, as buttons do.
    bool PointerPressCounts() const;
    // Whether a press at that game time would count on the current screen.
    bool AcceptsPressAt(double time) const;

    // The engine's own random numbers (Random draws from the current engine's) and instance
    // ids: a seeded engine repeats exactly, whatever other engines in the process do.
    RandomGenerator& Generator() { return generator_; }
    // A second stream for what only changes the look (particles), seeded with the first: an
    // effect added or tuned never changes what the game itself draws next.
    RandomGenerator& LooksGenerator() { return looksGenerator_; }
    std::uint64_t TakeInstanceId() { return nextInstanceId_++; }

    // Scene graph.
    SceneObject& SceneRoot() { return *sceneRoot_; }
    SceneObject& PersistentRoot() { return *persistentRoot_; }
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    // Path from the top: "Canvas/Menu/Button"; screen objects first, then persistent ones.
    SceneObject* Find(std::string_view path) const;
    SceneObject* FindByName(std::string_view name) const;  // first in tree order, active or not
    SceneObject* FindWithTag(std::string_view tag) const;  // first active one
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
    // A deep copy of original under parent (the scene root when null), references inside the
    // copy re-pointed to the copy. Components of an active copy wake at once.
    SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
    void Destroy(SceneObject* object);            // at the end of the step
    void Destroy(Component* component);           // at the end of the step
    void DontDestroyOnLoad(SceneObject* object);  // moves a top object to the persistent root

    // Visits every component of type T on objects active in the hierarchy, in tree order.
    template <class T, class F>
    void ForEachActive(F&& visit) const;

    ComponentRegistry& Components() { return registry_; }
    // What the scene loader reads scenes with.
    SceneSources Sources();
    SpriteLibrary& Sprites() { return sprites_; }
    ClipLibrary& Clips() { return clips_; }
    SettingsStore& Store() { return *store_; }
    TaskScheduler& Tasks() { return world_.tasks; }
    TweenSystem& Tweens() { return tweens_; }
    Physics2D& Physics() { return physics_; }
    Backend& GetBackend() { return backend_; }
    FileSystem& Files() { return files_; }
    DrawRegistry& Drawables() { return drawables_; }
    // The camera input maps through: see DrawRegistry::MainCamera.
    Camera* MainCamera() { return drawables_.MainCamera(); }
    const EngineConfig& Config() const { return config_; }

    // The render list of the last draw.
    const RenderList& LastFrame() const { return *renderList_; }

private:
    bool LoadScreenInBatch(const std::string& name);
    void LoadPendingScreen();
    void CollectActive(std::vector<Component*>& out);
    void ApplyDestroyQueue();
    void ClearScreen();

    Backend& backend_;
    EngineConfig config_;
    FileSystem& files_;
    ComponentRegistry registry_;
    SpriteLibrary sprites_;
    ClipLibrary clips_;
    std::unique_ptr<SettingsStore> store_;
    World world_;
    Lifecycle lifecycle_{world_};
    TweenSystem tweens_{world_.clock.time};
    Physics2D physics_;
    DrawRegistry drawables_{world_};
    std::unique_ptr<RenderList> renderList_;
    std::unique_ptr<PointerDispatcher> pointer_;

    std::unique_ptr<SceneObject> sceneRoot_;
    std::unique_ptr<SceneObject> persistentRoot_;
    InputState input_;
    RandomGenerator generator_;
    RandomGenerator looksGenerator_;
    std::uint64_t nextInstanceId_ = 1;
    std::string activeScreen_;
    std::optional<std::string> pendingScreen_;
    bool screenChanged_ = false;  // since the last picture was drawn
    std::vector<Ref<SceneObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    std::vector<Component*> stepComponents_;  // reused each step
    std::vector<SceneObject*> walkStack_;
    Engine* previous_ = nullptr;
};

template <class T, class F>
void Engine::ForEachActive(F&& visit) const {
    std::vector<const SceneObject*> stack{persistentRoot_.get(), sceneRoot_.get()};
    while (!stack.empty()) {
        const SceneObject* object = stack.back();
        stack.pop_back();
        if (!object->ActiveSelf() || object->IsDestroyed()) continue;
        for (const auto& component : object->Components()) {
            if (auto* t = dynamic_cast<T*>(component.get())) visit(*t);
        }
        for (auto it = object->Children().rbegin(); it != object->Children().rend(); ++it) {
            stack.push_back(it->get());
        }
    }
}

}  // namespace kickvale
