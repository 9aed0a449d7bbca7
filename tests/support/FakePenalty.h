/*
 * Records shoot-out callbacks in public fields that a test reads directly, without running the
 * base class's versions of them.
 */
#pragma once

#include <gtest/gtest.h>

#include "penalty/PenaltyGameManager.h"
#include "platform/scene/TypeBuilder.h"

namespace kickvale::testing {

// Stands in for the shoot-out's controller and counts what the match pieces report to it.
class FakePenalty : public ComponentOf<FakePenalty, PenaltyGameManager> {
public:
    static const ComponentType& StaticType() {
        static const ComponentType type = TypeBuilder<FakePenalty>("FakePenalty").Build();
        return type;
    }
    // Holds only the latest angle; a call may pass 0 too, so aims is what tells whether one came.
    float lastAim = 0.0f;
    int aims = 0;
    void OnMovePlayerByAngle(float degrees) override {
        lastAim = degrees;
        ++aims;
    }
    int playerSaves = 0;
    int enemySaves = 0;
    int outs = 0;
    int goals = 0;
    void OnPlayerSavedGoal() override { ++playerSaves; }
    void OnEnemySavedGoal() override { ++enemySaves; }
    void EnemyKickTheFootball(float) override {}
    void OnOutofBounds() override { ++outs; }
    // The expectation is non-fatal, so a true argument fails the test yet still counts as a goal.
    void OnGoalScored(bool isPlayerGoalPost) override {
        EXPECT_FALSE(isPlayerGoalPost) << "both goals report false";
        ++goals;
    }
};

}  // namespace kickvale::testing
