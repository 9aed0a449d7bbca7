/*
 * Projects the team-mates' pitch positions onto a small map sprite. The sprite is measured at
 * creation, and SetPlayersPosition later scales positions between the two ground corners to that
 * size. It is a snapshot: markers do not follow a walking team-mate until it is called again.
 */
#include "match/MinimapScript.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/TypeBuilder.h"

namespace kickvale {

const ComponentType& MinimapScript::StaticType() {
    static const ComponentType type = TypeBuilder<MinimapScript>("MinimapScript")
                                          .Field("miniMapSize", &MinimapScript::miniMapSize)
                                          .Field("miniPlayers", &MinimapScript::miniPlayers)
                                          .ReadOnly("players", &MinimapScript::players)
                                          .Field("groundStartPos", &MinimapScript::groundStartPos)
                                          .Field("groundEndPos", &MinimapScript::groundEndPos)
                                          .Op("setAlpha", &MinimapScript::setAlpha)
                                          .Op("DisablePlayers", &MinimapScript::DisablePlayers)
                                          .Build();
    return type;
}

// Extents are half sizes, hence the doubling: extents of 2 by 1 give a 4 by 2 map. Without a
// sprite miniMapSize keeps its set value.
void MinimapScript::Awake() {
    if (const auto* sprite = Object().GetComponent<SpriteRenderer>()) {
        const Bounds bounds = sprite->WorldBounds();
        miniMapSize = {bounds.extents.x * 2.0f, bounds.extents.y * 2.0f};
    }
}

void MinimapScript::setAlpha(float alpha) {
    if (auto* sprite = Object().GetComponent<SpriteRenderer>()) sprite->color.a = alpha;
    for (SceneObject* marker : miniPlayers) {
        if (!marker) continue;
        if (auto* sprite = marker->GetComponent<SpriteRenderer>()) sprite->color.a = alpha;
    }
}

void MinimapScript::DisablePlayers() {
    for (SceneObject* marker : miniPlayers) {
        if (marker) marker->SetActive(false);
    }
}

// Hiding the markers first means a smaller layout leaves no stale ones, and an early return leaves
// the map empty. Child i uses marker i; a null marker drops just that team-mate.
void MinimapScript::SetPlayersPosition(Transform* playersParent) {
    DisablePlayers();
    if (!playersParent || !groundStartPos || !groundEndPos) return;
    const Vec3 s = groundStartPos->Position();
    const Vec3 e = groundEndPos->Position();
    const Vec3 m = GetTransform().Position();
    const SceneObject& group = playersParent->Object();
    if (group.ChildCount() > miniPlayers.size()) {
        Log::Write("MinimapScript: " + group.Path() + " has more team-mates than markers");
    }
    for (std::size_t i = 0; i < group.ChildCount() && i < miniPlayers.size(); ++i) {
        SceneObject* marker = miniPlayers[i];
        if (!marker) continue;
        const Vec3 p = group.Child(i)->transform.Position();
        marker->SetActive(true);
        // With corners at x -10 and 10, a map 4 wide at x 6 puts a team-mate at x 5 at 15 / 20 * 4
        // + 6 = 9. The corners must differ in both x and y, or this divides by zero. The marker
        // keeps its own z, and so its depth.
        marker->transform.SetPosition({(p.x - s.x) / (e.x - s.x) * miniMapSize.x + m.x,
                                       (p.y - s.y) / std::fabs(e.y - s.y) * miniMapSize.y + m.y,
                                       marker->transform.Position().z});
    }
}

}  // namespace kickvale
