#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "platform/core/Random.h"
#include "platform/render/RenderList.h"
#include "platform/render/SpriteRenderer.h"
#include "presentation/Particle2D.h"
#include "presentation/ParticleEmitter2D.h"
#include "support/TestEngine.h"

namespace kickvale {
namespace {

class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameComponents(t.engine().Components());
        Random::Seed(11);
    }

    // An emitter at (1, 2) whose template is a switched-off child; fields are the emitter's
    // JSON fields on top of a long-lived, looping, one-at-a-time emitter.
    ParticleEmitter2D& Open(const std::string& fields, const std::string& particle = "") {
        t.WriteScene("Particles", R"({"format": 1, "objects": [
            {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
             "components": [{"type": "Camera", "orthographicSize": 6.4}]},
            {"name": "Emitter", "position": [1, 2, 0.5], "components": [{"type": "ParticleEmitter2D",
              "particleSprite": "Emitter/Template", "isEmitting": true, "life": 100,
              "maxNumParticles": 100, "startColor": "#ffffffff", "endColor": "#ffffffff",
              "scaleRange": [1, 1])" + (fields.empty() ? "" : ", " + fields) +
                                      R"(}],
             "children": [{"name": "Template", "active": false, "components": [
               {"type": "SpriteRenderer", "sprite": "fx/spark"},
               {"type": "Particle2D")" +
                                      (particle.empty() ? "" : ", " + particle) + "}]}]}]}");
        EXPECT_TRUE(t.engine().LoadScreenNow("Particles"));
        return *t.engine().Find("Emitter")->GetComponent<ParticleEmitter2D>();
    }

    static Particle2D& At(const ParticleEmitter2D& e, std::size_t i) {
        return *e.particlePool.at(i)->GetComponent<Particle2D>();
    }

    testing::TestEngine t;
};

struct TimingCase {
    float frameTime;
    int frames;
    std::vector<int> emittingFrames;  // 1-based
    float carried;                    // emitTimer after the last frame
};

TEST_F(ParticleTest, EmitsOnceAFrameAtMostAndCarriesTheRestOfTheInterval) {
    const TimingCase cases[] = {
        {0.2f, 10, {3, 5, 8, 10}, 0.0f},
        // Slower frames than the interval: one emission each, the surplus grows by 0.7.
        {1.2f, 3, {1, 2, 3}, 2.1f},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.frameTime);
        ParticleEmitter2D& e = Open(R"("emitInterval": 0.5)");
        std::vector<int> emitted;
        for (int frame = 1; frame <= c.frames; ++frame) {
            const std::size_t before = e.particlePool.size();
            t.engine().Frame(c.frameTime);
            if (e.particlePool.size() > before) emitted.push_back(frame);
        }
        EXPECT_EQ(emitted, c.emittingFrames);
        EXPECT_NEAR(e.emitTimer, c.carried, 1e-4f);
    }
}

TEST_F(ParticleTest, OneEmissionFromBelowTheMaximumCreatesAllItsParticlesThenOnlyDeadOnesReturn) {
    // Three every quarter second, 0.6 s lives: the fourth emission starts at 9 of 10 and makes
    // 12; each emission after that takes the first three dead ones.
    ParticleEmitter2D& e = Open(
        R"("emitInterval": 0.25, "numParticlePerEmit": 3, "maxNumParticles": 10, "life": 0.6)");
    for (int i = 0; i < 4; ++i) t.engine().Frame(0.25f);
    ASSERT_EQ(e.particlePool.size(), 12u);
    for (int frame = 0; frame < 12; ++frame) {
        std::vector<float> timers;
        std::vector<bool> alive;
        for (std::size_t i = 0; i < e.particlePool.size(); ++i) {
            timers.push_back(At(e, i).lifeTimer);
            alive.push_back(At(e, i).IsAlive());
        }
        t.engine().Frame(0.25f);
        EXPECT_EQ(e.particlePool.size(), 12u);
        int released = 0;
        for (std::size_t i = 0; i < e.particlePool.size(); ++i) {
            const Particle2D& p = At(e, i);
            // A live particle runs on; one released this frame was dead and starts afresh.
            if (alive[i] && p.IsAlive()) {
                EXPECT_FLOAT_EQ(p.lifeTimer, timers[i] + 0.25f) << i;
            }
            if (!alive[i] && p.IsAlive()) ++released;
            EXPECT_EQ(p.Object().ActiveSelf(), p.IsAlive()) << i;
        }
        EXPECT_EQ(released, 3) << "frame " << frame;
    }
}

TEST_F(ParticleTest, AFullPoolOfLiveParticlesReleasesNothing) {
    ParticleEmitter2D& e =
        Open(R"("emitInterval": 0.25, "numParticlePerEmit": 3, "maxNumParticles": 10, "life": 50)");
    for (int i = 0; i < 10; ++i) t.engine().Frame(0.25f);
    EXPECT_EQ(e.particlePool.size(), 12u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(At(e, i).lifeTimer, 9 * 0.25f, 1e-4f);
}

TEST_F(ParticleTest, NoParticlesForAnEmissionOfNoneOrFewer) {
    for (const char* count : {"0", "-2"}) {
        ParticleEmitter2D& e =
            Open(std::string(R"("emitInterval": 0.1, "numParticlePerEmit": )") + count);
        t.Frames(30);
        EXPECT_TRUE(e.particlePool.empty()) << count;
        EXPECT_EQ(t.engine().Find("Emitter")->ChildCount(), 1u);
    }
}

TEST_F(ParticleTest, ANonLoopingEmitterWaitsForPlayAndStopsOnceItsTimeIsOver) {
    // isEmitting from the scene is switched off at set-up.
    ParticleEmitter2D& e = Open(R"("isLoop": false, "emitInterval": 0.25)");
    t.engine().Frame(0.25f);
    EXPECT_FALSE(e.isEmitting);
    EXPECT_TRUE(e.particlePool.empty());

    e.Play(1.0f);
    std::vector<int> emitted;
    for (int frame = 1; frame <= 6; ++frame) {
        const std::size_t before = e.particlePool.size();
        t.engine().Frame(0.25f);
        if (e.particlePool.size() > before) emitted.push_back(frame);
        if (frame == 2) e.Play(2.0f);  // does not restart the clock: 2 s from the first Play
    }
    EXPECT_EQ(emitted, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(e.isEmitting);
    for (int frame = 7; frame <= 9; ++frame) {
        const std::size_t before = e.particlePool.size();
        t.engine().Frame(0.25f);
        // Frame 9 passes 2 s, and still emits what falls due in it.
        EXPECT_EQ(e.particlePool.size(), before + 1) << frame;
    }
    EXPECT_FALSE(e.isEmitting);
    EXPECT_FLOAT_EQ(e.emitDurationTimer, 0.0f);
    t.engine().Frame(0.25f);
    EXPECT_EQ(e.particlePool.size(), 9u);
}

TEST_F(ParticleTest, ReleasedParticlesTakeTheEmittersSettingsInsideTheirRanges) {
    ParticleEmitter2D& e =
        Open(R"("emitInterval": 0.01, "maxNumParticles": 40, "emitWidth": 2, "emitHeight": 0,
                "emitPosOffset": [0, 1], "minSpeed": [-1, 2], "maxSpeed": [1, 3],
                "rotateSpeedRange": [-4, 6], "life": 2, "lifeVariation": 0.5,
                "scaleRange": [0.8, 0.2], "gravity": [0, -9], "isFadingColor": true,
                "startColor": "#ff8040ff", "endColor": "#0000ffff")");
    t.engine().Frame(0.01f);
    std::set<float> xs;
    for (int i = 0; i < 39; ++i) {
        const std::size_t before = e.particlePool.size();
        t.engine().Frame(0.01f);
        ASSERT_EQ(e.particlePool.size(), before + 1);
        // The newest, as released: before its own first step.
        const Particle2D& p = At(e, before);
        const Vec3 at = p.Object().transform.Position();
        EXPECT_NEAR(at.y, 3.0f, 1e-5f);  // on a horizontal segment 1 above the source
        EXPECT_GE(at.x, 0.0f);
        EXPECT_LE(at.x, 2.0f);
        EXPECT_FLOAT_EQ(at.z, 0.5f);
        xs.insert(at.x);
        EXPECT_TRUE(p.speed.x >= -1.0f && p.speed.x <= 1.0f && p.speed.y >= 2.0f &&
                    p.speed.y <= 3.0f);
        EXPECT_TRUE(p.rotateValue >= -4.0f && p.rotateValue <= 6.0f);
        EXPECT_TRUE(p.Life >= 2.0f && p.Life <= 2.5f);
        EXPECT_FLOAT_EQ(p.startScale, 0.8f);
        EXPECT_FLOAT_EQ(p.endScale, 0.2f);
        EXPECT_FLOAT_EQ(p.gravity.y, -9.0f);
        EXPECT_TRUE(p.isFadingColor);
        EXPECT_FLOAT_EQ(p.Object().transform.LocalScale().x, 0.8f);
        EXPECT_FLOAT_EQ(p.Object().transform.LocalRotation(), 0.0f);
        // Fading: the start colour's red, green and blue, unseen at first.
        EXPECT_EQ(p.sprite->color.Hex(), "#ff804000");
        EXPECT_EQ(p.Object().Parent(), &e.Object());
    }
    EXPECT_GT(xs.size(), 30u);  // spread over the segment, not one point
}

TEST_F(ParticleTest, AFadingParticleRisesToFullAlphaHalfwayAndFadesOutAtItsEnd) {
    ParticleEmitter2D& e = Open(R"("emitInterval": 0.0625, "maxNumParticles": 1, "life": 1,
                                   "isFadingColor": true, "startColor": "#ff804080",
                                   "endColor": "#00ff00ff")");
    t.engine().Frame(0.0625f);
    e.isEmitting = false;
    const Particle2D& p = At(e, 0);
    EXPECT_FLOAT_EQ(p.sprite->color.a, 0.0f);
    // Step n of the particle's life shows t = (n - 1) / 16: full alpha at step 9.
    for (int step = 1; step <= 16; ++step) {
        t.engine().Frame(0.0625f);
        const float tLife = static_cast<float>(step - 1) / 16.0f;
        EXPECT_NEAR(p.sprite->color.a, std::sin(tLife * std::numbers::pi_v<float>), 1e-5f) << step;
        // Red, green and blue stay the start colour's; the end colour is never used.
        EXPECT_EQ(p.sprite->color.Hex().substr(0, 7), "#ff8040") << step;
        if (step == 9) {
            EXPECT_FLOAT_EQ(p.sprite->color.a, 1.0f);
        }
    }
    EXPECT_TRUE(p.IsAlive());  // 1 s lived is not more than its life
    t.engine().Frame(0.0625f);
    EXPECT_NEAR(p.sprite->color.a, 0.0f, 1e-5f);
    EXPECT_FALSE(p.IsAlive());
}

TEST_F(ParticleTest, AParticleMovesBlendsShrinksAndSpinsOverItsLife) {
    // Released at (1, 2); speed (2, 4), gravity (0, -8): the position uses the speed before the
    // frame's acceleration. Spin is per frame, whatever the frame time.
    ParticleEmitter2D& e =
        Open(R"("emitInterval": 0.125, "maxNumParticles": 1, "life": 1, "minSpeed": [2, 4],
                "maxSpeed": [2, 4], "gravity": [0, -8], "rotateSpeedRange": [5, 5],
                "scaleRange": [1, 0], "startColor": "#ff0000ff", "endColor": "#0000ff00")");
    t.engine().Frame(0.125f);
    e.isEmitting = false;
    const Particle2D& p = At(e, 0);
    const Transform& transform = p.Object().transform;
    float x = 1.0f;
    float y = 2.0f;
    float vy = 4.0f;
    for (int step = 1; step <= 8; ++step) {
        t.engine().Frame(0.125f);
        const float tLife = static_cast<float>(step - 1) / 8.0f;
        x += 2.0f * 0.125f;
        y += vy * 0.125f;
        vy -= 8.0f * 0.125f;
        const Vec3 at = transform.Position();
        EXPECT_NEAR(at.x, x, 1e-4f);
        EXPECT_NEAR(at.y, y, 1e-4f);
        EXPECT_NEAR(transform.LocalScale().x, 1.0f - tLife, 1e-5f);
        EXPECT_NEAR(p.sprite->color.r, 1.0f - tLife, 1e-5f);
        EXPECT_NEAR(p.sprite->color.b, tLife, 1e-5f);
        EXPECT_NEAR(p.sprite->color.a, 1.0f - tLife, 1e-5f);
        EXPECT_NEAR(transform.LocalRotation(), 5.0f * static_cast<float>(step), 1e-3f);
    }
    EXPECT_TRUE(p.IsAlive());
    t.engine().Frame(0.125f);  // t = 1: nothing left of it, and the life is over
    EXPECT_NEAR(transform.LocalScale().x, 0.0f, 1e-5f);
    EXPECT_FALSE(p.IsAlive());
    EXPECT_FALSE(p.Object().ActiveSelf());
    EXPECT_FLOAT_EQ(p.lifeTimer, 0.0f);
}

TEST_F(ParticleTest, LiveParticlesAreDrawnAsSpritesAndDeadOnesAreNot) {
    ParticleEmitter2D& e = Open(R"("emitInterval": 0.1, "numParticlePerEmit": 4,
                                   "maxNumParticles": 4, "life": 0.35)");
    t.engine().Frame(0.1f);
    EXPECT_EQ(t.engine().LastFrame().CountOf(DrawItem::Kind::Sprite), 4u);
    // Stop emitting; the four die after their life and leave the picture.
    e.isEmitting = false;
    for (int i = 0; i < 5; ++i) t.engine().Frame(0.1f);
    EXPECT_EQ(t.engine().LastFrame().CountOf(DrawItem::Kind::Sprite), 0u);
    EXPECT_EQ(e.particlePool.size(), 4u);
}

// Particles draw from the engine's looks stream: a burst added to a screen, or tuned, never
// changes what the game draws next (a seeded cup plays the same with or without it).
TEST_F(ParticleTest, EmittingLeavesTheGamesRandomStreamWhereItWas) {
    auto nextGameDraws = [&](bool emitting) {
        ParticleEmitter2D& e = Open(R"("emitInterval": 0.01, "numParticlePerEmit": 5,
                                        "minSpeed": [-1, -1], "maxSpeed": [1, 1])");
        e.isEmitting = emitting;
        Random::Seed(3);
        t.Frames(20);
        if (emitting) {
            EXPECT_GT(e.particlePool.size(), 50u);
        }
        std::vector<int> draws;
        for (int i = 0; i < 5; ++i) draws.push_back(Random::Range(0, 1000));
        return draws;
    };
    EXPECT_EQ(nextGameDraws(true), nextGameDraws(false));
}

}  // namespace
}  // namespace kickvale
