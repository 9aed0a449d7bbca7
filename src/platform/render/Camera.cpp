/*
 * Maps between world units and reference-screen pixels for one view, and enters that view in the
 * world's draw registry while it is live. PixelsPerUnit and ScreenRect derive the scale and the
 * placement from the plain fields on each call, so a changed field takes effect at once.
 */
#include "platform/render/Camera.h"

#include "platform/core/Input.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/DrawRegistry.h"
#include "platform/scene/TypeBuilder.h"

namespace kickvale {

const ComponentType& Camera::StaticType() {
    static const ComponentType type = TypeBuilder<Camera>("Camera")
                                          .Field("orthographicSize", &Camera::orthographicSize)
                                          .Field("backgroundColor", &Camera::backgroundColor)
                                          .Field("viewportPosition", &Camera::viewportPosition)
                                          .Field("viewportSize", &Camera::viewportSize)
                                          .Field("depth", &Camera::depth)
                                          .Build();
    return type;
}

// Lists the fields by hand so that slot_ keeps its -1; a copied slot would make the registry take
// the new camera for one already listed. A new field has to be added here too.
Camera::Camera(const Camera& other)
    : ComponentOf<Camera>(other),
      orthographicSize(other.orthographicSize),
      backgroundColor(other.backgroundColor),
      viewportPosition(other.viewportPosition),
      viewportSize(other.viewportSize),
      depth(other.depth) {}

void Camera::JoinWorld(World& world) {
    if (world.drawables) world.drawables->Add(*this);
}

void Camera::LeaveWorld(World& world) {
    if (world.drawables) world.drawables->Remove(*this);
}

float Camera::PixelsPerUnit() const {
    const float height = viewportSize.y * InputState::kReferenceHeight;
    // With the default size of 6.4 on a full viewport, 640 / 6.4 gives 100 pixels per unit. A size
    // of zero or below falls back to 1.
    return orthographicSize > 0.0f ? height * 0.5f / orthographicSize : 1.0f;
}

Bounds Camera::ScreenRect() const {
    const Vec2 size{viewportSize.x * InputState::kReferenceWidth,
                    viewportSize.y * InputState::kReferenceHeight};
    const Vec2 corner{viewportPosition.x * InputState::kReferenceWidth,
                      viewportPosition.y * InputState::kReferenceHeight};
    // Bounds takes a centre and half sizes: a viewport at (0.5, 0) of size (0.5, 0.5) gives centre
    // (540, 320) and extents (180, 320).
    return {{corner.x + size.x * 0.5f, corner.y + size.y * 0.5f}, size * 0.5f};
}

bool Camera::CoversScreen() const {
    return viewportPosition.x <= 0.0f && viewportPosition.y <= 0.0f &&
           viewportPosition.x + viewportSize.x >= 1.0f &&
           viewportPosition.y + viewportSize.y >= 1.0f;
}

Vec3 Camera::ScreenToWorld(Vec2 screen) const {
    const Vec3 at = GetTransform().Position();
    const float ppu = PixelsPerUnit();
    const Vec2 center = ScreenRect().center;
    // Screen y runs down and world y up, hence the minus. At 100 pixels per unit with the camera
    // at the origin, pixel (460, 540) is world (1, 1).
    return {at.x + (screen.x - center.x) / ppu, at.y - (screen.y - center.y) / ppu, at.z};
}

Vec2 Camera::WorldToScreen(Vec3 world) const {
    const Vec3 at = GetTransform().Position();
    const float ppu = PixelsPerUnit();
    const Vec2 center = ScreenRect().center;
    return {center.x + (world.x - at.x) * ppu, center.y - (world.y - at.y) * ppu};
}

}  // namespace kickvale
