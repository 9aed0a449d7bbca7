#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Vector.h"

namespace kickvale {

class SceneObject;

// The dots the ball leaves on the ground while it flies: a pool of copies of one template,
// made once per screen and reused, laid no closer than dotInterval seconds apart.
class TrailDotsScript : public ComponentOf<TrailDotsScript> {
public:
    static const ComponentType& StaticType();

    SceneObject* dotTemplate = nullptr;  // carries a ScalingDot
    std::vector<SceneObject*> objPool;   // children of this object, in creation order
    int numObjsInPool = 10;
    float dotInterval = 0.4f;
    float dotTimer = 0.0f;
    bool isTrailActive = true;

    // Places the first free dot at pos once more than dotInterval has passed; skipped when
    // every dot is in use.
    void SetTrail(Vec3 pos);

protected:
    void Start() override;
    void Update() override;
};

}  // namespace kickvale
