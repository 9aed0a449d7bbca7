/*
 * Keeps unordered lists of the live drawables and cameras, where each member stores its own slot
 * so that joining and leaving take constant time. Cameras are put in tree order only when asked
 * for, and MainCamera picks from that order.
 */
#include "platform/render/DrawRegistry.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawable.h"

namespace kickvale {
template <class T>
void DrawRegistry::AddTo(std::vector<T*>& list, T& item) {
    if (item.slot_ >= 0) return;
    item.slot_ = static_cast<std::int32_t>(list.size());
    list.push_back(&item);
}

template <class T>
void DrawRegistry::RemoveFrom(std::vector<T*>& list, T& item) {
    if (item.slot_ < 0) return;
    const auto index = static_cast<std::size_t>(item.slot_);
    // The last item takes the freed slot. The item's own slot is reset at the end because it may
    // be the last one itself.
    list[index] = list.back();
    list[index]->slot_ = item.slot_;
    list.pop_back();
    item.slot_ = -1;
}

void DrawRegistry::Add(Drawable& drawable) {
    const bool world = drawable.DrawSpace() == Drawable::Space::World;
    AddTo(world ? worldDrawables_ : canvasDrawables_, drawable);
    // The render list compares this count to learn that its kept pointers are out of date, so
    // leaving has to raise it as well.
    ++members_;
}

void DrawRegistry::Remove(Drawable& drawable) {
    const bool world = drawable.DrawSpace() == Drawable::Space::World;
    RemoveFrom(world ? worldDrawables_ : canvasDrawables_, drawable);
    ++members_;
}

void DrawRegistry::Add(Camera& camera) {
    AddTo(cameras_, camera);
}

void DrawRegistry::Remove(Camera& camera) {
    RemoveFrom(cameras_, camera);
}

const std::vector<Camera*>& DrawRegistry::Cameras() {
    world_.NumberTree();
    std::sort(cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) {
        return a->Object().TreeOrder() < b->Object().TreeOrder();
    });
    // Sorting moved the pointers, and RemoveFrom would take out the wrong camera if the slots did
    // not follow.
    for (std::size_t i = 0; i < cameras_.size(); ++i) {
        cameras_[i]->slot_ = static_cast<std::int32_t>(i);
    }
    return cameras_;
}

Camera* DrawRegistry::MainCamera() {
    const std::vector<Camera*>& cameras = Cameras();
    for (Camera* camera : cameras) {
        if (camera->Object().tag == "MainCamera") return camera;
    }
    return cameras.empty() ? nullptr : cameras.front();
}

}  // namespace kickvale
