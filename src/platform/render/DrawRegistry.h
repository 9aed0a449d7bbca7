#pragma once

#include <cstdint>
#include <vector>

namespace kickvale {

class Camera;
class Drawable;
struct World;

// The drawables and cameras of a running scene that are live, as the render list needs them.
// Each joins and leaves by itself (Drawable, Camera); the lists are in no particular order.
class DrawRegistry {
public:
    explicit DrawRegistry(World& world) : world_(world) {}

    void Add(Drawable& drawable);
    void Remove(Drawable& drawable);
    void Add(Camera& camera);
    void Remove(Camera& camera);

    const std::vector<Drawable*>& WorldDrawables() const { return worldDrawables_; }
    const std::vector<Drawable*>& CanvasDrawables() const { return canvasDrawables_; }
    // Live cameras in tree order.
    const std::vector<Camera*>& Cameras();
    // The first live camera tagged "MainCamera", else the first live camera; null for none.
    Camera* MainCamera();
    // Bumps whenever a drawable joins or leaves.
    std::uint64_t Members() const { return members_; }
    World& GetWorld() { return world_; }

private:
    template <class T>
    static void AddTo(std::vector<T*>& list, T& item);
    template <class T>
    static void RemoveFrom(std::vector<T*>& list, T& item);

    World& world_;
    std::vector<Drawable*> worldDrawables_;
    std::vector<Drawable*> canvasDrawables_;
    std::vector<Camera*> cameras_;
    std::uint64_t members_ = 0;
};

}  // namespace kickvale
