#include "platform/render/Camera.h"

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/scene/TypeBuilder.h"

namespace kickvale {

const ComponentType& Camera::StaticType() {
    static const ComponentType type = TypeBuilder<Camera>("Camera")
                                          .Field("orthographicSize", &Camera::orthographicSize)
                                          .Field("backgroundColor", &Camera::backgroundColor)
                                          .Build();
    return type;
}

float Camera::PixelsPerUnit() const {
    return orthographicSize > 0.0f ? InputState::kReferenceHeight * 0.5f / orthographicSize : 1.0f;
}

Vec3 Camera::ScreenToWorld(Vec2 screen) const {
    const Vec3 at = GetTransform().Position();
    const float ppu = PixelsPerUnit();
    return {at.x + (screen.x - InputState::kReferenceWidth * 0.5f) / ppu,
            at.y - (screen.y - InputState::kReferenceHeight * 0.5f) / ppu, at.z};
}

Vec2 Camera::WorldToScreen(Vec3 world) const {
    const Vec3 at = GetTransform().Position();
    const float ppu = PixelsPerUnit();
    return {InputState::kReferenceWidth * 0.5f + (world.x - at.x) * ppu,
            InputState::kReferenceHeight * 0.5f - (world.y - at.y) * ppu};
}

Camera* Camera::Main() {
    if (!Engine::HasCurrent()) return nullptr;
    Engine& engine = Engine::Current();
    if (SceneObject* tagged = engine.FindWithTag("MainCamera")) {
        if (auto* camera = tagged->GetComponent<Camera>()) return camera;
    }
    Camera* first = nullptr;
    engine.ForEachActive<Camera>([&](Camera& c) {
        if (!first && c.IsEnabled()) first = &c;
    });
    return first;
}

}  // namespace kickvale
