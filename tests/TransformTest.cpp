/*
 * Checks world positions, rotations and scales of nested scene objects against a plain
 * recomputation from their local values. Changes are made at several depths of a long chain, since
 * a cached world value left stale below a change is the error to catch. A second test moves a
 * branch to another parent and checks how moves, teleports and new parents affect the jump count.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/SceneObject.h"

namespace kickvale {
namespace {

// The composition rule written out plainly, in double: position through the parent's
// position, rotation and scale; rotations add; scales multiply.
struct Expected {
    // The defaults are the identity, so the root composes like any other level.
    double x = 0, y = 0, z = 0, rotation = 0, sx = 1, sy = 1;
};

// Walks from the root down to chain[depth], that level included. The chain must list each parent
// directly before its child.
Expected Compose(const std::vector<SceneObject*>& chain, std::size_t depth) {
    Expected w;
    for (std::size_t i = 0; i <= depth; ++i) {
        const Transform& t = chain[i]->transform;
        // At this point w still holds the parent's values. The offset is scaled, then rotated,
        // then added, and rotation and scale take in this level afterwards. For a parent at (5, 0)
        // turned by 90 degrees, an offset of (1, 0) lands at (5, 1).
        const double lx = t.LocalPosition().x * w.sx;
        const double ly = t.LocalPosition().y * w.sy;
        const double r = w.rotation * 3.14159265358979 / 180.0;
        w.x += lx * std::cos(r) - ly * std::sin(r);
        w.y += lx * std::sin(r) + ly * std::cos(r);
        // Depth just adds up; neither rotation nor scale touches z.
        w.z += t.LocalPosition().z;
        w.rotation += t.LocalRotation();
        w.sx *= t.LocalScale().x;
        w.sy *= t.LocalScale().y;
    }
    return w;
}

void ExpectWorld(const std::vector<SceneObject*>& chain, const char* after) {
    SCOPED_TRACE(after);
    // Deepest first, so the cache fills from the bottom as well as from the top.
    for (std::size_t d = chain.size(); d-- > 0;) {
        const Expected e = Compose(chain, d);
        const Transform& t = chain[d]->transform;
        EXPECT_NEAR(t.Position().x, e.x, 1e-3) << "depth " << d;
        EXPECT_NEAR(t.Position().y, e.y, 1e-3) << "depth " << d;
        EXPECT_NEAR(t.Position().z, e.z, 1e-4) << "depth " << d;
        EXPECT_NEAR(t.Rotation(), e.rotation, 1e-3) << "depth " << d;
        EXPECT_NEAR(t.LossyScale().x, e.sx, 1e-4) << "depth " << d;
        EXPECT_NEAR(t.LossyScale().y, e.sy, 1e-4) << "depth " << d;
    }
}

TEST(TransformTest, WorldValuesAtDepthTwentyFollowMovesAtEveryLevel) {
    SceneObject root("Root");
    std::vector<SceneObject*> chain{&root};
    for (int i = 1; i <= 20; ++i) {
        SceneObject* child = chain.back()->CreateChild("Level" + std::to_string(i));
        child->transform.SetLocalPosition({0.5f, 0.1f * static_cast<float>(i % 3), 0.01f});
        // Every fourth level turns back, so the angles partly cancel: fifteen levels of 3 and five
        // of -7 add up to 10 degrees at the leaf.
        child->transform.SetLocalRotation(i % 4 == 0 ? -7.0f : 3.0f);
        if (i % 5 == 0) child->transform.SetLocalScale({1.1f, 0.9f, 1.0f});
        chain.push_back(child);
    }
    ExpectWorld(chain, "built");

    // Each change is read first at the leaf, then everywhere.
    root.transform.SetLocalPosition({2.0f, -1.0f, 0.0f});
    ExpectWorld(chain, "root moved");
    chain[7]->transform.SetLocalRotation(40.0f);
    ExpectWorld(chain, "level 7 turned");
    chain[13]->transform.SetLocalScale({-1.0f, 2.0f, 1.0f});
    ExpectWorld(chain, "level 13 scaled and mirrored");
    chain[20]->transform.SetLocalPosition({-0.3f, 0.2f, 0.0f});
    chain[2]->transform.SetLocalPosition({0.0f, 1.5f, 0.0f});
    ExpectWorld(chain, "a leaf and a level near the top moved");

    // A world write deep down lands where asked, and nothing above it moves.
    const Vec3 above = chain[19]->transform.Position();
    // The write has to be turned into a local position through all twenty levels above, one of
    // which is mirrored.
    chain[20]->transform.SetPosition({1.0f, 2.0f, 0.5f});
    EXPECT_NEAR(chain[20]->transform.Position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(chain[20]->transform.Position().y, 2.0f, 1e-4f);
    EXPECT_NEAR(chain[20]->transform.Position().z, 0.5f, 1e-4f);
    EXPECT_EQ(chain[19]->transform.Position(), above);
    chain[20]->transform.SetRotation(15.0f);
    EXPECT_NEAR(chain[20]->transform.Rotation(), 15.0f, 1e-4f);
    // Compose reads just local values, so this also proves that the world writes were stored as
    // matching local ones.
    ExpectWorld(chain, "world writes at the leaf");
}

TEST(TransformTest, ANewParentMovesTheWholeBranchAndCountsAsAJump) {
    SceneObject root("Root");
    SceneObject* left = root.CreateChild("Left");
    SceneObject* right = root.CreateChild("Right");
    left->transform.SetLocalPosition({-5.0f, 0.0f, 0.0f});
    right->transform.SetLocalPosition({5.0f, 0.0f, 0.0f});
    right->transform.SetLocalRotation(90.0f);
    SceneObject* arm = left->CreateChild("Arm");
    arm->transform.SetLocalPosition({1.0f, 0.0f, 0.0f});
    SceneObject* hand = arm->CreateChild("Hand");
    hand->transform.SetLocalPosition({1.0f, 0.0f, 0.0f});
    // -5 + 1 + 1 = -3. Reading it also fills the cache that the new parent must invalidate.
    EXPECT_NEAR(hand->transform.Position().x, -3.0f, 1e-5f);  // cached on the left

    const std::uint32_t jumps = hand->transform.Jumps();
    // DetachChild hands over the arm and AddChild takes it, local values unchanged. Under the new
    // parent's 90 degrees both offsets of 1 point up, so the hand lands at (5, 2).
    right->AddChild(left->DetachChild(arm));
    EXPECT_NEAR(hand->transform.Position().x, 5.0f, 1e-5f);
    EXPECT_NEAR(hand->transform.Position().y, 2.0f, 1e-5f);
    EXPECT_NEAR(hand->transform.Rotation(), 90.0f, 1e-5f);
    EXPECT_GT(hand->transform.Jumps(), jumps);

    // A teleport of the arm is a jump for the hand too; a move is not.
    const std::uint32_t moved = hand->transform.Jumps();
    arm->transform.SetPosition({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(hand->transform.Jumps(), moved);
    arm->transform.Teleport({3.0f, 3.0f, 0.0f});
    EXPECT_EQ(hand->transform.Jumps(), moved + 1);
    // The arm keeps its 90 degree turn, so the hand sits one unit above it: (3, 3) + (0, 1).
    EXPECT_NEAR(hand->transform.Position().x, 3.0f, 1e-5f);
    EXPECT_NEAR(hand->transform.Position().y, 4.0f, 1e-5f);
}

}  // namespace
}  // namespace kickvale
