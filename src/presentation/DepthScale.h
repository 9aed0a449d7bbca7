#pragma once

#include "platform/core/Component.h"

namespace kickvale {

class Transform;

// Sizes its object by how far up the screen something is, for a picture drawn in perspective:
// at nearY it has nearScale, at farY farScale, in between in proportion (and no further beyond
// them). The shoot-out's ball shrinks as it flies toward the far goal and grows as it comes.
class DepthScale : public ComponentOf<DepthScale> {
public:
    static const ComponentType& StaticType();

    Transform* depthOf = nullptr;  // whose height on the screen counts; none: this object's
    float nearY = 0.0f;
    float nearScale = 1.0f;
    float farY = 1.0f;
    float farScale = 1.0f;

    float ScaleAt(float y) const;

protected:
    void LateUpdate() override;
};

}  // namespace kickvale
