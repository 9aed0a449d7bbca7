#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/physics/Body2D.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/scene/TypeBuilder.h"
#include "support/TestEngine.h"

namespace kickvale {
namespace {

std::vector<std::string> g_enters;  // "receiver<-other", by object names
std::vector<std::string> g_exits;

// Records the trigger enters and exits its object receives and runs an optional reaction.
class Recorder : public ComponentOf<Recorder> {
public:
    static const ComponentType& StaticType() {
        static const ComponentType type = TypeBuilder<Recorder>("Recorder").Build();
        return type;
    }

    std::function<void(Collider2D&)> onEnter;

protected:
    void OnTriggerEnter(Collider2D& other) override {
        g_enters.push_back(Object().name + "<-" + other.Object().name);
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit(Collider2D& other) override {
        g_exits.push_back(Object().name + "<-" + other.Object().name);
    }
};

using Enters = std::vector<std::string>;

class PhysicsTest : public ::testing::Test {
public:  // the case tables build through it
    void SetUp() override {
        g_enters.clear();
        g_exits.clear();
        t.engine().Components().Register<Recorder>();
        t.WriteScene("Empty", R"({"format": 1, "objects": []})");
    }
    void Fresh() {
        ASSERT_TRUE(t.engine().LoadScreenNow("Empty"));
        g_enters.clear();
        g_exits.clear();
    }

    SceneObject* Object(const std::string& name, Vec2 position, SceneObject* parent = nullptr) {
        SceneObject* object = t.engine().CreateObject(name, parent);
        object->transform.SetLocalPosition({position.x, position.y, 0.0f});
        object->AddComponent<Recorder>();
        return object;
    }
    CircleCollider2D* Circle(SceneObject* object, float radius) {
        auto* circle = object->AddComponent<CircleCollider2D>();
        circle->radius = radius;
        return circle;
    }
    BoxCollider2D* Box(SceneObject* object, Vec2 size) {
        auto* box = object->AddComponent<BoxCollider2D>();
        box->size = size;
        return box;
    }
    void MoveTo(SceneObject* object, Vec2 p) {
        object->transform.SetLocalPosition({p.x, p.y, 0.0f});
    }
    void Jump(SceneObject* object, Vec2 p) { object->transform.Teleport({p.x, p.y, 0.0f}); }
    void Step(float dt = 1.0f / 60.0f) { t.engine().Frame(dt); }

    testing::TestEngine t;
};

// The mover A is set up by `make`; B sits at the origin. `inside` overlaps B only just,
// `outside` misses it only just, so each case pins the size and place of both areas.
struct ShapeCase {
    const char* name;
    std::function<void(PhysicsTest&, SceneObject* a, SceneObject* b)> make;
    Vec2 inside;
    Vec2 outside;
};

TEST_F(PhysicsTest, EnterFiresOnceWhileOverlappingAndAgainAfterSeparating) {
    const std::vector<ShapeCase> cases = {
        {"circle-circle",
         [](PhysicsTest& p, SceneObject* a, SceneObject* b) {
             p.Circle(a, 0.5f);
             p.Circle(b, 0.5f);
         },
         {0.9f, 0.3f},
         {1.1f, 0.0f}},
        {"circle-box side",
         [](PhysicsTest& p, SceneObject* a, SceneObject* b) {
             p.Circle(a, 0.5f);
             p.Box(b, {2.0f, 2.0f});
         },
         {1.45f, 0.9f},
         {1.55f, 0.0f}},
        {"circle-box corner is round",  // (1.4, 1.4) is 0.57 from the corner (1, 1)
         [](PhysicsTest& p, SceneObject* a, SceneObject* b) {
             p.Circle(a, 0.5f);
             p.Box(b, {2.0f, 2.0f});
         },
         {1.3f, 1.3f},
         {1.4f, 1.4f}},
        {"box-circle",
         [](PhysicsTest& p, SceneObject* a, SceneObject* b) {
             p.Box(a, {1.0f, 1.0f});
             p.Circle(b, 0.5f);
         },
         {0.95f, 0.0f},
         {1.05f, 0.0f}},
        {"box-box",
         [](PhysicsTest& p, SceneObject* a, SceneObject* b) {
             p.Box(a, {1.0f, 1.0f});
             p.Box(b, {2.0f, 2.0f});
         },
         {1.45f, -1.45f},
         {1.45f, -1.55f}},
        {"circle radius takes the larger scale axis",
         [](PhysicsTest& p, SceneObject* a, SceneObject* b) {
             a->transform.SetLocalScale({1.0f, -3.0f, 1.0f});
             p.Circle(a, 0.5f);  // 1.5 in the world
             p.Circle(b, 0.5f);
         },
         {1.9f, 0.0f},
         {2.1f, 0.0f}},
        {"box follows scale, not rotation",
         [](PhysicsTest& p, SceneObject* a, SceneObject* b) {
             a->transform.SetLocalScale({2.0f, 1.0f, 1.0f});
             a->transform.SetLocalRotation(90.0f);
             p.Box(a, {1.0f, 1.0f});  // 2 wide, 1 high in the world
             p.Box(b, {2.0f, 2.0f});
         },
         {1.95f, 1.45f},
         {1.95f, 1.55f}},
        {"offset turns and scales with the object",
         [](PhysicsTest& p, SceneObject* a, SceneObject* b) {
             a->transform.SetLocalRotation(90.0f);
             a->transform.SetLocalScale({2.0f, 2.0f, 1.0f});
             p.Circle(a, 0.25f)->offset = {0.5f, 0.0f};  // centre 1 above the object
             p.Circle(b, 0.5f);
         },
         {0.0f, -1.9f},
         {0.0f, -2.1f}},
        {"areas under a moved parent",
         [](PhysicsTest& p, SceneObject* a, SceneObject* b) {
             SceneObject* holder = p.t.engine().CreateObject("Holder");
             holder->transform.SetLocalPosition({-10.0f, 0.0f, 0.0f});
             holder->AddChild(b->Parent()->DetachChild(b));
             b->transform.SetLocalPosition({10.0f, 0.0f, 0.0f});
             p.Circle(a, 0.5f);
             p.Circle(b, 0.5f);
         },
         {0.9f, 0.0f},
         {1.1f, 0.0f}},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        SceneObject* a = Object("A", c.outside);
        SceneObject* b = Object("B", {0.0f, 0.0f});
        c.make(*this, a, b);
        MoveTo(a, c.outside);
        Step();
        EXPECT_EQ(g_enters, Enters{});

        MoveTo(a, c.inside);
        Step();
        EXPECT_EQ(g_enters, (Enters{"A<-B", "B<-A"}));
        Step();
        Step();
        EXPECT_EQ(g_enters.size(), 2u) << "staying inside enters once";

        // Moving out touches on the way; the exit comes on the first step spent apart.
        MoveTo(a, c.outside);
        Step();
        EXPECT_EQ(g_exits, Enters{});
        Step();
        EXPECT_EQ(g_exits, (Enters{"A<-B", "B<-A"}));
        MoveTo(a, c.inside);
        Step();
        EXPECT_EQ(g_enters, (Enters{"A<-B", "B<-A", "A<-B", "B<-A"}));
        EXPECT_EQ(t.engine().Physics().ContactCount(), 1u);

        // A jump out ends the contact at once.
        Jump(a, c.outside);
        Step();
        EXPECT_EQ(g_exits.size(), 4u);
    }
}

TEST_F(PhysicsTest, FastBodyIsSweptAcrossAThinAreaButATeleportIsNot) {
    // The ball (radius 0.1) crosses the gate at x = 0 in one step, along y = 0, then along
    // grazeY (touching the gate's edge or corner on the way) and missY (clear of it).
    struct Target {
        const char* name;
        std::function<void(PhysicsTest&, SceneObject*)> make;
        float grazeY;
        float missY;
    };
    const std::vector<Target> targets = {
        {"thin box",
         [](PhysicsTest& p, SceneObject* o) {
             p.Box(o, {0.05f, 4.0f});
         },
         2.08f, 2.12f},  // 0.08 and 0.12 from the corner (0.025, 2)
        {"small circle", [](PhysicsTest& p, SceneObject* o) { p.Circle(o, 0.05f); }, 0.14f, 0.16f},
    };
    for (const Target& target : targets) {
        SCOPED_TRACE(target.name);
        Fresh();
        SceneObject* gate = Object("Gate", {0.0f, 0.0f});
        target.make(*this, gate);
        SceneObject* ball = Object("Ball", {-1.0f, 0.0f});
        Circle(ball, 0.1f);
        auto* body = ball->AddComponent<Body2D>();
        body->gravityScale = 0.0f;
        const Vec2 fast{120.0f, 0.0f};  // 2 units per frame: from -1 to +1 in one step
        body->velocity = fast;

        Step();
        EXPECT_NEAR(ball->transform.Position().x, 1.0f, 1e-4f);
        EXPECT_EQ(g_enters, (Enters{"Gate<-Ball", "Ball<-Gate"}));
        Step();
        EXPECT_EQ(g_enters.size(), 2u);

        // Put back across the gate with a teleport: no contact on the way.
        body->velocity = {};
        Jump(ball, {-1.0f, 0.0f});
        Step();
        EXPECT_EQ(g_enters.size(), 2u);

        // Moves after a jump in the same step are swept from where the jump left the ball.
        Jump(ball, {-1.0f, target.grazeY});
        body->velocity = fast;
        Step();
        EXPECT_EQ(g_enters.size(), 4u) << "grazing the gate on the way";

        Jump(ball, {-1.0f, target.missY});
        Step();
        EXPECT_EQ(g_enters.size(), 4u) << "passing clear of the gate";

        // The same crossing made by code, not by the body, is a move and is swept.
        body->velocity = {};
        Jump(ball, {-1.0f, 0.0f});
        Step();
        MoveTo(ball, {1.0f, 0.0f});
        Step();
        EXPECT_EQ(g_enters.size(), 6u) << "moved across by code";
    }

    // A fast box over a resting ball: the motion is relative.
    Fresh();
    SceneObject* ball = Object("Ball", {0.0f, 0.0f});
    Circle(ball, 0.1f);
    SceneObject* wall = Object("Wall", {-1.0f, 0.0f});
    Box(wall, {0.05f, 1.0f});
    auto* body = wall->AddComponent<Body2D>();
    body->isKinematic = true;
    body->velocity = {120.0f, 0.0f};
    Step();
    EXPECT_EQ(g_enters, (Enters{"Ball<-Wall", "Wall<-Ball"}));
}

TEST_F(PhysicsTest, ABallCrossingAWalkingFigureTouchesItWhereverTheStepsFall) {
    // The ball (radius 0.14) flies up at ballSpeed; the figure (radius 0.32) is walked along
    // y = 0 by a tween. Each case puts their closest approach at `closest` apart, at step 30
    // plus `phase` of a step. Near 0.46 the two touch only between two steps, so only the
    // swept test sees it.
    struct Crossing {
        const char* what;
        float ballSpeed;
        float figureSpeed;
        float closest;
        float phase;
        bool touches;
    };
    const std::vector<Crossing> cases = {
        {"head on, at a step", 8.0f, 1.5f, 0.0f, 0.0f, true},
        {"head on, mid-step", 8.0f, 1.5f, 0.0f, 0.5f, true},
        {"off-centre, a quarter in", 8.0f, -1.5f, 0.3f, 0.25f, true},
        {"grazing, mid-step", 8.0f, 1.5f, 0.457f, 0.5f, true},
        {"grazing, three quarters in", 8.0f, -1.5f, 0.457f, 0.75f, true},
        {"grazing a figure walking the other way", 8.0f, -1.5f, -0.457f, 0.5f, true},
        {"a figure dashing into a resting ball", 0.0f, 30.0f, 0.4f, 0.5f, true},
        {"clear by a hair", 8.0f, 1.5f, 0.47f, 0.5f, false},
    };
    constexpr float kStep = 1.0f / 60.0f;
    for (const Crossing& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        // Their offset at the closest moment is `closest` across the relative motion.
        const float tc = (30.0f + c.phase) * kStep;
        const Vec2 w{-c.figureSpeed, c.ballSpeed};
        const Vec2 across = Vec2{-w.y, w.x} * (1.0f / w.Length());
        const Vec2 offset = across * c.closest;  // ball minus figure
        const float figureX0 = -offset.x - c.figureSpeed * tc;
        const float ballY0 = offset.y - c.ballSpeed * tc;

        SceneObject* figure = Object("Figure", {figureX0, 0.0f});
        Circle(figure, 0.32f);
        t.engine().Tweens().MoveTo(*figure, {figureX0 + c.figureSpeed * 2.0f, 0.0f, 0.0f}, 2.0f);
        SceneObject* ball = Object("Ball", {0.0f, ballY0});
        Circle(ball, 0.14f);
        auto* body = ball->AddComponent<Body2D>();
        body->isKinematic = true;
        body->velocity = {0.0f, c.ballSpeed};

        for (int step = 0; step < 60; ++step) Step();
        if (!c.touches) {
            EXPECT_EQ(g_enters, Enters{});
            continue;
        }
        EXPECT_EQ(g_enters, (Enters{"Figure<-Ball", "Ball<-Figure"}));
        EXPECT_EQ(g_exits, (Enters{"Figure<-Ball", "Ball<-Figure"})) << "an exit follows";
    }
}

TEST_F(PhysicsTest, SwitchedOffAreasAndInactiveObjectsGetNothingUntilBackOn) {
    t.WriteScene("Pitch", R"({"format": 1, "objects": [
        {"name": "Ball", "components": [{"type": "Recorder"},
            {"type": "CircleCollider2D", "radius": 0.5, "offset": [0.25, 0]}]},
        {"name": "Off", "position": [0.5, 0], "components": [{"type": "Recorder"},
            {"type": "BoxCollider2D", "size": [1, 1], "enabled": false}]},
        {"name": "Hidden", "position": [-0.3, 0], "active": false, "components": [
            {"type": "Recorder"}, {"type": "CircleCollider2D", "radius": 0.5}]},
        {"name": "Group", "active": false, "children": [{"name": "Inner",
            "components": [{"type": "Recorder"}, {"type": "CircleCollider2D"}]}]},
        {"name": "Solid", "components": [{"type": "Recorder"},
            {"type": "CircleCollider2D", "isTrigger": false}]},
        {"name": "Deaf", "components": [{"type": "Recorder", "enabled": false},
            {"type": "BoxCollider2D"}]}
    ]})");
    ASSERT_TRUE(t.engine().LoadScreenNow("Pitch"));
    // Solid against the ball reports (one trigger is enough); Deaf's recorder is switched off.
    Step();
    EXPECT_EQ(g_enters, (Enters{"Ball<-Solid", "Solid<-Ball", "Ball<-Deaf", "Solid<-Deaf"}));
    Step();
    EXPECT_EQ(g_enters.size(), 4u);

    // Two solid areas never report.
    g_enters.clear();
    t.engine().Find("Ball")->GetComponent<CircleCollider2D>()->isTrigger = false;
    t.engine().Find("Deaf")->GetComponent<BoxCollider2D>()->SetEnabled(false);
    Step();
    t.engine().Find("Ball")->GetComponent<CircleCollider2D>()->isTrigger = true;
    Step();
    EXPECT_EQ(g_enters, (Enters{"Ball<-Solid", "Solid<-Ball"}))
        << "the pair counts as new once it reports again";

    // Switched back on while overlapping: enters at once.
    g_enters.clear();
    t.engine().Find("Off")->GetComponent<BoxCollider2D>()->SetEnabled(true);
    t.engine().Find("Hidden")->SetActive(true);
    t.engine().Find("Group")->SetActive(true);
    Step();
    // Three newcomers meet each other, the ball and Solid: nine pairs, both ways.
    EXPECT_EQ(g_enters.size(), 18u) << ::testing::PrintToString(g_enters);
    for (const char* name : {"Off", "Hidden", "Inner"}) {
        EXPECT_NE(std::find(g_enters.begin(), g_enters.end(), std::string("Ball<-") + name),
                  g_enters.end())
            << name;
    }
}

TEST_F(PhysicsTest, CallbacksMayDestroyHideOrReloadWhilePairsWait) {
    // Three areas on one spot make six events in one step; the first one changes the scene.
    struct Reaction {
        const char* name;
        std::function<void(PhysicsTest&, Collider2D& other)> act;
        Enters expected;
    };
    const std::vector<Reaction> reactions = {
        {"destroy the other object",
         [](PhysicsTest& p, Collider2D& other) { p.t.engine().Destroy(&other.Object()); },
         {"A<-B", "A<-C", "C<-A", "C<-B"}},
        {"hide the other object",
         [](PhysicsTest&, Collider2D& other) { other.Object().SetActive(false); },
         {"A<-B", "A<-C", "C<-A", "C<-B"}},
        {"switch the other area off",
         [](PhysicsTest&, Collider2D& other) { other.SetEnabled(false); },
         {"A<-B", "B<-A", "A<-C", "C<-A", "B<-C", "C<-B"}},
        {"reload the screen at once",
         [](PhysicsTest& p, Collider2D&) { p.t.engine().LoadScreenNow("Empty"); },
         {"A<-B"}},
    };
    for (const Reaction& reaction : reactions) {
        SCOPED_TRACE(reaction.name);
        Fresh();
        SceneObject* a = Object("A", {});
        Circle(a, 0.5f);
        t.engine().DontDestroyOnLoad(a);  // survives the reload; B and C are freed at once
        Circle(Object("B", {0.2f, 0.0f}), 0.5f);
        Box(Object("C", {-0.2f, 0.0f}), {1.0f, 1.0f});
        bool first = true;
        a->GetComponent<Recorder>()->onEnter = [&](Collider2D& other) {
            if (!std::exchange(first, false)) return;
            reaction.act(*this, other);
        };
        Step();
        EXPECT_EQ(g_enters, reaction.expected);
        Step();
        EXPECT_EQ(g_enters, reaction.expected) << "nothing left over for the next step";
        t.engine().Destroy(a);
        Step();
    }
}

TEST_F(PhysicsTest, PairsOfANewScreenAreNewEvenWhereAddressesRepeat) {
    t.WriteScene("Spot", R"({"format": 1, "objects": [
        {"name": "A", "components": [{"type": "Recorder"}, {"type": "CircleCollider2D"}]},
        {"name": "B", "components": [{"type": "Recorder"}, {"type": "CircleCollider2D"}]}
    ]})");
    for (int load = 1; load <= 3; ++load) {
        ASSERT_TRUE(t.engine().LoadScreenNow("Spot"));
        Step();
        EXPECT_EQ(g_enters.size(), 2u * static_cast<std::size_t>(load));
    }
}

TEST_F(PhysicsTest, FloorBounceLosesSpeedAndSettlesToRest) {
    SceneObject* ball = t.engine().CreateObject("Ball");
    ball->transform.SetLocalPosition({0.0f, 2.0f, 5.0f});
    auto* body = ball->AddComponent<Body2D>();
    body->hasFloor = true;
    body->floorY = -1.0f;
    body->bounciness = 0.5f;
    body->velocity = {0.5f, 0.0f};

    float lowest = 10.0f;
    float firstBounce = 0.0f;
    float impact = 0.0f;
    for (int frame = 0; frame < 60 * 8; ++frame) {
        const float before = body->velocity.y;
        Step();
        lowest = std::min(lowest, ball->transform.Position().y);
        if (firstBounce == 0.0f && body->velocity.y > 0.0f) {
            firstBounce = body->velocity.y;
            impact = before - 9.81f / 60.0f;
        }
    }
    EXPECT_GE(lowest, -1.0f) << "never below the floor";
    EXPECT_NEAR(firstBounce, -impact * 0.5f, 1e-3f);
    EXPECT_NEAR(firstBounce, 0.5f * std::sqrt(2.0f * 9.81f * 3.0f), 0.2f);

    // At rest: exactly on the floor, no vertical speed, and it stays so.
    EXPECT_EQ(ball->transform.Position().y, -1.0f);
    EXPECT_EQ(body->velocity.y, 0.0f);
    EXPECT_EQ(ball->transform.Position().z, 5.0f);
    for (int frame = 0; frame < 30; ++frame) {
        Step();
        EXPECT_EQ(ball->transform.Position().y, -1.0f);
    }
    EXPECT_LT(body->Speed(), 1.0f);

    // A strong enough upward force leaves the floor again.
    body->AddForce({0.0f, 600.0f});
    Step();
    EXPECT_GT(ball->transform.Position().y, -1.0f);
}

TEST_F(PhysicsTest, AddForceIsAForceSpreadOverOneStep) {
    struct Case {
        float dt;
        float mass;
        bool kinematic;
        Vec2 velocityAfter;
        float spinAfter;
    };
    const std::vector<Case> cases = {
        {0.1f, 2.0f, false, {0.5f, 0.0f}, 2.5f},     // dv = F / m * dt
        {0.05f, 2.0f, false, {0.25f, 0.0f}, 1.25f},  // half the step, half the change
        {0.1f, 0.5f, false, {2.0f, 0.0f}, 10.0f},
        {0.1f, 2.0f, true, {0.0f, 0.0f}, 0.0f},  // kinematic bodies ignore forces
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "dt " << c.dt << " mass " << c.mass);
        SceneObject* object = t.engine().CreateObject("Body");
        auto* body = object->AddComponent<Body2D>();
        body->gravityScale = 0.0f;
        body->mass = c.mass;
        body->isKinematic = c.kinematic;
        body->AddForce({4.0f, 0.0f});
        body->AddForce({6.0f, 0.0f});  // forces add up
        body->AddTorque(50.0f);
        Step(c.dt);
        EXPECT_NEAR(body->velocity.x, c.velocityAfter.x, 1e-5f);
        EXPECT_NEAR(body->angularVelocity, c.spinAfter, 1e-5f);
        Step(c.dt);
        EXPECT_NEAR(body->velocity.x, c.velocityAfter.x, 1e-5f) << "applied once, then cleared";
        t.engine().Destroy(object);
    }
}

TEST_F(PhysicsTest, BodyMovesWorldPositionAndRotationUnderGravity) {
    SceneObject* parent = t.engine().CreateObject("Parent");
    parent->transform.SetLocalPosition({10.0f, 0.0f, 0.0f});
    parent->transform.SetLocalScale({2.0f, 2.0f, 1.0f});
    SceneObject* ball = t.engine().CreateObject("Ball", parent);
    auto* body = ball->AddComponent<Body2D>();
    body->velocity = {1.0f, 0.0f};
    body->angularVelocity = 90.0f;
    body->gravityScale = 0.5f;

    for (int frame = 0; frame < 10; ++frame) Step(0.1f);
    const Vec3 p = ball->transform.Position();
    EXPECT_NEAR(p.x, 11.0f, 1e-4f) << "world units, not the parent's";
    // Semi-implicit steps: y = -g/2 * dt² * n(n+1)/2.
    EXPECT_NEAR(p.y, -0.5f * 9.81f * 0.01f * 55.0f, 1e-3f);
    EXPECT_NEAR(ball->transform.Rotation(), 90.0f, 1e-3f);

    ball->SetActive(false);  // an inactive body stands still
    Step(0.1f);
    EXPECT_NEAR(ball->transform.Position().x, 11.0f, 1e-4f);
}

}  // namespace
}  // namespace kickvale
