/*
 * Steps a test engine through small JSON scenes and checks the order of component life, screen
 * changes, delayed tasks, taps and loader errors. Most engine tests follow one path: scene text is
 * written to the engine's sources, a screen is loaded from it, a number of frames runs, and the
 * calls that the probe components noted in a shared list are compared as a whole. Component types
 * must be registered before a scene names them, which the fixture does for its own two. The last
 * tests leave the fixture aside and cover the type registry, the random streams of several engines
 * and the sprite library, which reads pictures from a temporary folder.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Random.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "support/TestEngine.h"

namespace kickvale {
namespace {

// One list for both probe types, in order of occurrence. It outlives each test, so it is emptied
// before a part whose calls are compared, as a single leftover entry would fail the comparison of
// the whole list. Some test steps push words of their own to mark a moment between two calls.
std::vector<std::string> g_events;

// Records its lifecycle calls as "label:Call".
class Probe : public ComponentOf<Probe> {
public:
    // The strings are the keys that scene text uses: fields by their name in a component's JSON,
    // operations in a button's onClick. Renaming one here breaks the scenes below, not the build.
    // The local static is built at the first call and the same object is returned afterwards.
    static const ComponentType& StaticType() {
        static const ComponentType type = TypeBuilder<Probe>("Probe")
                                              .Field("label", &Probe::label)
                                              .Field("other", &Probe::other)
                                              .Field("peer", &Probe::peer)
                                              .Field("count", &Probe::count)
                                              .Op("Hide", &Probe::Hide)
                                              .Op("Add", &Probe::Add)
                                              .Op("Load", &Probe::Load)
                                              .Build();
        return type;
    }

    // Stays empty until the loader or the test fills it. For a probe added from code, calls made
    // during the adding are noted without a name.
    std::string label;
    // Scene text gives this as an object path such as "Template/Part".
    SceneObject* other = nullptr;
    // Scene text gives this as an object path, a # and the type, such as "Template/Part#Probe".
    Probe* peer = nullptr;
    int count = 0;

    void Hide() { Object().SetActive(false); }
    void Add(int n) { count += n; }
    // Asks for the screen through LoadScreen, which may be called while the engine is stepping;
    // the tests themselves use LoadScreenNow between frames.
    void Load(std::string screen) { GetEngine().LoadScreen(screen); }

protected:
    void Awake() override { g_events.push_back(label + ":Awake"); }
    void Start() override { g_events.push_back(label + ":Start"); }
    // Only the first update is noted, so the expected lists don't depend on how many frames a test
    // runs.
    void Update() override {
        if (updates_++ == 0) g_events.push_back(label + ":Update");
    }
    void OnDestroy() override { g_events.push_back(label + ":OnDestroy"); }

private:
    // Not reset by hiding, so a probe that is shown again notes no second Update.
    int updates_ = 0;
};

// Records when it becomes live and stops, as "label+" and "label-".
class LiveProbe : public ComponentOf<LiveProbe> {
public:
    // No field is declared, so scene text can't set the label: these probes are added and named
    // from code.
    static const ComponentType& StaticType() {
        static const ComponentType type = TypeBuilder<LiveProbe>("LiveProbe").Build();
        return type;
    }
    std::string label;

protected:
    void OnEnable() override { g_events.push_back(label + "+"); }
    void OnDisable() override { g_events.push_back(label + "-"); }
    void OnDestroy() override { g_events.push_back(label + ":OnDestroy"); }
};

// GoogleTest makes a new fixture object for each test, so each one gets a new engine; only the
// global list has to be emptied by hand.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_events.clear();
        t.engine().Components().Register<Probe>();
        t.engine().Components().Register<LiveProbe>();
    }
    testing::TestEngine t;
};

// A and B are active roots, and Hidden is an inactive child of B. Its label h must therefore stay
// out of the lists until a test shows it.
constexpr const char* kTwoProbes = R"({"format": 1, "objects": [
    {"name": "A", "components": [{"type": "Probe", "label": "a"}]},
    {"name": "B", "components": [{"type": "Probe", "label": "b"}],
     "children": [{"name": "Hidden", "active": false,
                   "components": [{"type": "Probe", "label": "h"}]}]}
]})";

TEST_F(EngineTest, EveryComponentWakesBeforeAnyStartsAndInactiveOnesWait) {
    t.WriteScene("Two", kTwoProbes);
    ASSERT_TRUE(t.engine().LoadScreenNow("Two"));
    // Loading wakes the active components in the order of the scene text, but starts none: Start
    // waits for the first frame.
    EXPECT_EQ(g_events, (std::vector<std::string>{"a:Awake", "b:Awake"}));
    t.Frames(1);
    // The calls go in rounds, not object by object: b has started before a gets its first Update,
    // so an Update can rely on what another component's Start set up.
    EXPECT_EQ(g_events, (std::vector<std::string>{"a:Awake", "b:Awake", "a:Start", "b:Start",
                                                  "a:Update", "b:Update"}));

    g_events.clear();
    // A path lookup also finds an inactive object, which is what makes it possible to show one.
    SceneObject* hidden = t.engine().Find("B/Hidden");
    hidden->SetActive(true);  // wakes at once, starts on the next frame
    EXPECT_EQ(g_events, std::vector<std::string>{"h:Awake"});
    t.Frames(1);
    EXPECT_EQ(g_events, (std::vector<std::string>{"h:Awake", "h:Start", "h:Update"}));

    // Both switches happen between two frames, after h has already woken and started. A second
    // Awake or Start would show up in the list; a second Update would not, since the probe notes
    // just the first.
    g_events.clear();
    hidden->SetActive(false);
    hidden->SetActive(true);
    t.Frames(1);
    EXPECT_TRUE(g_events.empty()) << "hiding and showing again repeats no set-up";
}

TEST_F(EngineTest, ScreenLoadDestroysTheOldScreenButNotPersistentObjects) {
    t.WriteScene("Two", kTwoProbes);
    t.WriteScene("One", R"({"format": 1, "objects": [{"name": "C",
        "components": [{"type": "Probe", "label": "c"}]}]})");
    ASSERT_TRUE(t.engine().LoadScreenNow("Two"));
    SceneObject* keeper = t.engine().CreateObject("Keeper");
    keeper->AddComponent<Probe>()->label = "k";  // not woken: the label is set after Awake
    // Without this the keeper would go with screen Two, and a "k:OnDestroy" would stand in the
    // list below.
    t.engine().DontDestroyOnLoad(keeper);
    t.Frames(1);
    g_events.clear();

    // Asked for during a step, the load waits for the step's end.
    Probe* a = t.engine().Find("A")->GetComponent<Probe>();
    // A delay of zero still means a task, not a direct call: it runs inside the next frame, so the
    // load is asked for while the old screen is being stepped. The task belongs to a, which the
    // load then destroys.
    a->StartTask(0.0f, [a] { a->Load("One"); });
    t.Frames(1);
    EXPECT_EQ(t.engine().ActiveScreen(), "One");
    // The old screen is destroyed before the new one wakes. There is no "c:Start" yet, because the
    // screen came in at the end of this frame and its first step is the next one.
    EXPECT_EQ(g_events, (std::vector<std::string>{"a:OnDestroy", "b:OnDestroy", "c:Awake"}))
        << "the hidden object never woke, so it gets no OnDestroy";
    EXPECT_NE(t.engine().Find("Keeper"), nullptr);
    EXPECT_EQ(t.engine().Find("A"), nullptr);
}

TEST_F(EngineTest, MissingOrBrokenScreenKeepsTheOldOne) {
    t.WriteScene("Two", kTwoProbes);
    // The key "labl" matches no field of Probe, and one such error is enough to refuse the whole
    // screen.
    t.WriteScene("Broken", R"({"format": 1, "objects": [{"name": "X",
        "components": [{"type": "Probe", "labl": "x"}]}]})");
    ASSERT_TRUE(t.engine().LoadScreenNow("Two"));
    EXPECT_FALSE(t.engine().LoadScreenNow("Nowhere"));
    EXPECT_FALSE(t.engine().LoadScreenNow("Broken"));
    // A name that steps out of the scene folder is refused like a missing one, even though it ends
    // in the name of a real screen.
    EXPECT_FALSE(t.engine().LoadScreenNow("../Two"));
    EXPECT_EQ(t.engine().ActiveScreen(), "Two");
    EXPECT_NE(t.engine().Find("A"), nullptr);
}

TEST_F(EngineTest, DelayedTasksRunInGameTimeAndDieWithTheirOwner) {
    t.WriteScene("Two", kTwoProbes);
    ASSERT_TRUE(t.engine().LoadScreenNow("Two"));
    Probe* a = t.engine().Find("A")->GetComponent<Probe>();
    Probe* b = t.engine().Find("B")->GetComponent<Probe>();
    std::vector<std::string> ran;
    a->StartTask(3.0f, [&] { ran.push_back("a3"); });
    // The inner task counts from the moment it is started: 1.0 s plus 0.5 s makes it due at 1.5 s,
    // hence its label.
    a->StartTask(1.0f, [&] {
        ran.push_back("a1");
        a->StartTask(0.5f, [&] { ran.push_back("a1.5"); });
    });
    b->StartTask(2.0f, [&] { ran.push_back("b2"); });
    // Due at 0.5 s, this cancels b's task for 2.0 s, so "b2" must not appear. The tasks of a go
    // on, since stopping concerns one component's own tasks.
    b->StartTask(0.5f, [&] { b->StopAllTasks(); });

    // 179 frames are about 2.98 s, just short of the 3 s task, while the tasks at 1.0 s and 1.5 s
    // have run.
    t.Frames(179);
    EXPECT_EQ(ran, (std::vector<std::string>{"a1", "a1.5"}));
    t.Frames(1);  // 180 frames of 1/60 s are 3 s
    EXPECT_EQ(ran, (std::vector<std::string>{"a1", "a1.5", "a3"}));

    a->StartTask(1.0f, [&] { ran.push_back("never"); });
    t.engine().Destroy(&a->Object());
    // Two seconds, well past the 1 s at which the task would have been due had its owner lived.
    t.Frames(120);
    EXPECT_EQ(ran.back(), "a3");
}

TEST_F(EngineTest, DestroyIsDeferredToTheEndOfTheFrameAndCallsOnDestroyOnce) {
    t.WriteScene("Two", kTwoProbes);
    ASSERT_TRUE(t.engine().LoadScreenNow("Two"));
    t.Frames(1);
    g_events.clear();
    SceneObject* b = t.engine().Find("B");
    t.engine().Destroy(b);
    // Marking the object a second time must not give a second OnDestroy; the list of one entry
    // below checks it.
    t.engine().Destroy(b);
    EXPECT_NE(t.engine().Find("B"), nullptr) << "still there until the frame ends";
    t.Frames(1);
    EXPECT_EQ(t.engine().Find("B"), nullptr);
    // Hidden goes with its parent, but it was never woken and so notes nothing.
    EXPECT_EQ(g_events, std::vector<std::string>{"b:OnDestroy"});
}

TEST_F(EngineTest, ComponentsAreLiveWhileWokenEnabledAndShownInTheRunningScene) {
    SceneObject* top = t.engine().CreateObject("Top");
    SceneObject* other = t.engine().CreateObject("Other");
    auto add = [](SceneObject* o, const char* label) {
        auto* probe = o->AddComponent<LiveProbe>();
        probe->label = label;
        return probe;
    };
    SceneObject* child = top->CreateChild("Child");
    // Added to a live object, they wake and go live at once; the label is set afterwards.
    LiveProbe* a = add(top, "a");
    LiveProbe* b = add(child, "b");
    a->label = "a";
    b->label = "b";
    EXPECT_TRUE(a->IsLive() && b->IsLive());

    // One step of the sequence below: a description for the failure message, the action, and the
    // exact calls it must cause.
    struct Case {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> events;
    };
    // The steps share the same objects and each starts from the state the one before left, so they
    // can't be reordered, dropped or run alone without changing the expected lists.
    const std::vector<Case> cases = {
        {"hiding the parent stops both", [&] { top->SetActive(false); }, {"a-", "b-"}},
        {"a hidden child of a hidden parent stays stopped",
         [&] {
             // The child is hidden while its parent already is, so nothing changes for b. Showing
             // the parent then brings back a alone, because b is now held back by its own object.
             child->SetActive(false);
             top->SetActive(true);
         },
         {"a+"}},
        {"showing the child again", [&] { child->SetActive(true); }, {"b+"}},
        {"switching a component off and on",
         [&] {
             // The second call changes nothing and must give no second "b-".
             b->SetEnabled(false);
             b->SetEnabled(false);
             b->SetEnabled(true);
         },
         {"b-", "b+"}},
        {"moving within the scene keeps them live", [&] { child->SetParent(*other); }, {}},
        {"moving below a hidden object stops them",
         [&] {
             // Two separate stops: hiding other stops b, whose object was moved there in the step
             // before, and moving top below it then stops a.
             other->SetActive(false);  // holds the child by now
             top->SetParent(*other);
         },
         {"b-", "a-"}},
        {"taking the branch out of the scene stops it",
         [&] {
             // Showing other revives b and a, in the order they were attached. Only top is taken
             // out and put back, so just a stops and starts again; b stays live under other. The
             // word "out" proves that a stopped at the detaching, not at the return.
             other->SetActive(true);
             std::unique_ptr<SceneObject> out = other->DetachChild(top);
             g_events.push_back("out");
             other->AddChild(std::move(out));
         },
         {"b+", "a+", "a-", "out", "a+"}},
        {"destroying stops at once and ends at the end of the step",
         [&] {
             // OnDisable comes inside the Destroy call, before "marked", while OnDestroy waits for
             // the frame that follows.
             t.engine().Destroy(other);
             g_events.push_back("marked");
             t.Frames(1);
         },
         {"b-", "a-", "marked", "b:OnDestroy", "a:OnDestroy"}},
    };
    t.Frames(1);
    for (const Case& c : cases) {
        // Also removes what the set-up noted before the first step, the unnamed "+" entries among
        // them.
        g_events.clear();
        c.act();
        EXPECT_EQ(g_events, c.events) << c.what;
    }

    // A screen load stops the old screen before destroying it; a disabled component never
    // goes live, so it gets no OnDisable.
    t.WriteScene("Two", kTwoProbes);
    SceneObject* left = t.engine().CreateObject("Left");
    add(left, "l")->label = "l";
    add(left, "off")->SetEnabled(false);
    // Empties the list after the set-up, in which "off" was added live and then switched off. Only
    // the calls of the screen load remain to be compared.
    g_events.clear();
    ASSERT_TRUE(t.engine().LoadScreenNow("Two"));
    EXPECT_EQ(g_events, (std::vector<std::string>{"l-", "l:OnDestroy", "off:OnDestroy", "a:Awake",
                                                  "b:Awake"}));
}

TEST_F(EngineTest, InstantiatePointsInnerReferencesAtTheCopy) {
    // The template refers to its own part twice, once as an object and once as a component, and
    // the part refers to an object beside the template. This gives both kinds of reference: those
    // that must move with a copy and one that must not.
    t.WriteScene("Tpl", R"({"format": 1, "objects": [
        {"name": "Outside"},
        {"name": "Template", "active": false,
         "components": [{"type": "Probe", "label": "t", "other": "Template/Part",
                         "peer": "Template/Part#Probe"}],
         "children": [{"name": "Part", "components": [{"type": "Probe", "label": "p",
                                                       "other": "Outside"}]}]}
    ]})");
    ASSERT_TRUE(t.engine().LoadScreenNow("Tpl"));
    SceneObject* tpl = t.engine().Find("Template");
    // The copy is inactive like its template, so nothing wakes until it is shown.
    SceneObject* copy = t.engine().Instantiate(*tpl);
    copy->SetActive(true);
    Probe* root = copy->GetComponent<Probe>();
    Probe* part = copy->Find("Part")->GetComponent<Probe>();
    // Had the reference been copied as it was, it would point at the part of the hidden template.
    EXPECT_EQ(root->other, copy->Find("Part"));
    EXPECT_EQ(root->peer, part);
    EXPECT_EQ(part->other, t.engine().Find("Outside")) << "references outside stay";
    // Each label appears once although two objects carry it: the copy woke and the template is
    // still asleep.
    EXPECT_EQ(g_events, (std::vector<std::string>{"t:Awake", "p:Awake"}));
}

TEST_F(EngineTest, APressAndReleaseOnAButtonCallsItsBoundOperation) {
    t.WriteScene("Ui", R"J({"format": 1, "objects": [
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Counter", "components": [{"type": "Probe", "label": "n"}]},
            {"name": "Plus", "position": [0, 100],
             "components": [{"type": "Image", "size": [200, 80]},
                            {"type": "Button", "onClick": "Canvas/Counter#Probe.Add(2)"}]}]}
    ]})J");
    ASSERT_TRUE(t.engine().LoadScreenNow("Ui"));
    t.Frames(12);  // past the new screen's press guard
    Probe* counter = t.engine().Find("Canvas/Counter")->GetComponent<Probe>();
    // One frame with the pointer down and one with it up, each with a position of its own, so that
    // a press can be released elsewhere.
    auto tap = [&](Vec2 at, Vec2 releaseAt) {
        InputState& in = t.backend().NextInput();
        in.pointerPosition = at;
        in.pointerPressed = in.pointerHeld = true;
        t.Frames(1);
        in.pointerPosition = releaseAt;
        in.pointerHeld = false;
        in.pointerReleased = true;
        t.Frames(1);
    };
    // Pointer y grows downwards and canvas y upwards. With the canvas centre at (360, 640), a
    // button 100 up lies at y 540 and covers x 260 to 460 and y 500 to 580.
    tap({360, 540}, {360, 540});  // the button's centre: canvas (0, 100)
    EXPECT_EQ(counter->count, 2);
    tap({360, 540}, {360, 900});  // released elsewhere: no click
    tap({100, 540}, {100, 540});  // beside the button
    EXPECT_EQ(counter->count, 2);
}

// A quick double tap must not reach through a screen change: the press that changed the
// screen (still held) and any press in the new screen's first 0.2 s click nothing there.
TEST_F(EngineTest, ANewScreenIgnoresCarriedAndEarlyPresses) {
    t.WriteScene("Ui", R"J({"format": 1, "objects": [
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Counter", "components": [{"type": "Probe", "label": "n"}]},
            {"name": "Plus", "components": [{"type": "Image", "size": [200, 80]},
                            {"type": "Button", "onClick": "Canvas/Counter#Probe.Add(1)"}]}]}
    ]})J");
    // A reference, so the helpers change the input that the next frame reads.
    InputState& in = t.backend().NextInput();
    auto press = [&] {
        in.pointerPosition = {360, 640};
        in.pointerPressed = in.pointerHeld = true;
        t.Frames(1);
    };
    auto release = [&] {
        in.pointerHeld = false;
        in.pointerReleased = true;
        t.Frames(1);
    };
    ASSERT_TRUE(t.engine().LoadScreenNow("Ui"));
    t.Frames(12);
    press();
    ASSERT_TRUE(t.engine().LoadScreenNow("Ui"));  // the screen changes under the finger
    // The reload made new objects, so the counter has to be looked up again after each load.
    Probe* counter = t.engine().Find("Canvas/Counter")->GetComponent<Probe>();
    // 20 frames are 0.33 s, longer than the 0.2 s guard. What still blocks the click is that this
    // press began on the screen before.
    t.Frames(20);
    EXPECT_FALSE(t.engine().PointerPressCounts());
    release();
    EXPECT_EQ(counter->count, 0) << "the press began on the screen before";

    ASSERT_TRUE(t.engine().LoadScreenNow("Ui"));
    counter = t.engine().Find("Canvas/Counter")->GetComponent<Probe>();
    t.Frames(10);  // 0.17 s in
    press();
    // The release comes at 12 frames, 0.2 s in, and still gives no click: the moment of the press
    // decides, not that of the release.
    release();
    EXPECT_EQ(counter->count, 0) << "pressed 0.18 s after the screen appeared";
    press();  // 0.22 s in
    EXPECT_TRUE(t.engine().PointerPressCounts());
    release();
    EXPECT_EQ(counter->count, 1);
}

// One faulty scene. The objects text is put in as the value of "objects", so it has to be an
// array.
struct LoaderCase {
    const char* what;
    const char* objects;
    const char* expected;  // part of the one error line
};

// Built on the engine fixture so that Probe is registered; otherwise the cases that use it would
// fail as an unknown component instead of with the error they are about.
class SceneLoaderErrors : public EngineTest, public ::testing::WithParamInterface<LoaderCase> {};

TEST_P(SceneLoaderErrors, NameTheFileTheObjectAndTheField) {
    // The wrapper adds no line break, so line numbers in the errors count from the first line of
    // the case's own text.
    t.WriteScene("Bad", std::string(R"({"format": 1, "objects": )") + GetParam().objects + "}");
    // A loader of the test's own, working on the engine's sources, so that its error list can be
    // read directly.
    SceneLoader loader(t.engine().Sources());
    EXPECT_EQ(loader.LoadScreen("Bad"), nullptr);
    // Exactly one error: a single mistake must not bring follow-up messages. The assertion also
    // guards the reads of the first entry below.
    ASSERT_EQ(loader.Errors().size(), 1u) << GetParam().what;
    EXPECT_NE(loader.Errors()[0].find("Bad.json: "), std::string::npos) << loader.Errors()[0];
    EXPECT_NE(loader.Errors()[0].find(GetParam().expected), std::string::npos)
        << loader.Errors()[0];
}

// A case breaks one thing in otherwise sound text. The expected part starts with the object's path
// from the root, "A/B" for a nested one, then the component and field. The JSON case has only a
// line number, since text that doesn't parse has no objects to name.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneLoaderErrors,
    ::testing::Values(
        LoaderCase{"unknown component", R"([{"name": "A", "children": [{"name": "B",
            "components": [{"type": "Probee"}]}]}])",
                   "A/B: unknown component \"Probee\""},
        LoaderCase{"misspelt field", R"([{"name": "A", "components": [{"type": "Probe",
            "lable": "x"}]}])",
                   "A: Probe: unknown field \"lable\""},
        LoaderCase{"wrong type", R"([{"name": "A", "components": [{"type": "Probe",
            "count": "three"}]}])",
                   "A: Probe.count: expected an int"},
        LoaderCase{"dangling reference", R"([{"name": "A", "components": [{"type": "Probe",
            "other": "Nowhere/Else"}]}])",
                   "A: Probe.other: no object at \"Nowhere/Else\""},
        LoaderCase{"reference of the wrong kind", R"([{"name": "A", "components": [{"type": "Probe",
            "peer": "B#Canvas"}]}, {"name": "B", "components": [{"type": "Canvas"}]}])",
                   "A: Probe.peer: "},
        LoaderCase{"unknown operation", R"([{"name": "A", "components": [{"type": "Probe"},
            {"type": "Button", "onClick": "A#Probe.Jump"}]}])",
                   "A: Button.onClick: unknown operation Probe.Jump"},
        LoaderCase{"wrong argument count", R"([{"name": "A", "components": [{"type": "Probe"},
            {"type": "Button", "onClick": "A#Probe.Add"}]}])",
                   "A: Button.onClick: Probe.Add takes 1"},
        LoaderCase{"missing sprite", R"([{"name": "A", "components": [{"type": "Image",
            "sprite": "flags/nowhere"}]}])",
                   "A: Image.sprite: no sprite \"flags/nowhere\""},
        LoaderCase{
            "unknown sorting layer", R"([{"name": "A", "components": [
            {"type": "SpriteRenderer", "sortingLayer": "Sky"}]}])",
            "A: SpriteRenderer.sortingLayer: expected a sorting layer, one of \"Background\""},
        LoaderCase{"missing prefab", R"([{"name": "A", "prefab": "Nope"}])",
                   "A: no prefab \"Nope\""},
        LoaderCase{"bad JSON", R"([{"name": "A",
            "components": [}])",
                   "line 2: not valid JSON"}));

TEST_F(EngineTest, PrefabsFillInstancesAndTakeOverrides) {
    // The path "./Flag" starts at the prefab's own root, so it holds whatever name an instance
    // takes.
    t.WritePrefab("Row", R"({"format": 1, "prefab": {"name": "Row", "position": [0, 5],
        "components": [{"type": "Probe", "label": "row", "other": "./Flag"}],
        "children": [{"name": "Flag", "components": [{"type": "Probe", "label": "flag"}]}]}})");
    // Keys under "set" are a path inside the instance, then #, the type and the field. An empty
    // path, as in "#Probe.count", means the instance's root.
    t.WriteScene("Rows", R"({"format": 1, "objects": [
        {"prefab": "Row", "name": "Row0"},
        {"prefab": "Row", "name": "Row1", "position": [0, -5],
         "set": {"Flag#Probe.label": "flag1", "#Probe.count": 7}}]})");
    ASSERT_TRUE(t.engine().LoadScreenNow("Rows"));
    SceneObject* row0 = t.engine().Find("Row0");
    SceneObject* row1 = t.engine().Find("Row1");
    ASSERT_TRUE(row0 && row1);
    // The instances must not share a flag: each reference is resolved inside its own copy.
    EXPECT_EQ(row0->GetComponent<Probe>()->other, row0->Find("Flag"));
    EXPECT_EQ(row1->GetComponent<Probe>()->other, row1->Find("Flag"));
    // Row0 gives no position and keeps the prefab's 5; Row1 replaces it with -5.
    EXPECT_EQ(row0->transform.LocalPosition().y, 5.0f);
    EXPECT_EQ(row1->transform.LocalPosition().y, -5.0f);
    EXPECT_EQ(row1->Find("Flag")->GetComponent<Probe>()->label, "flag1");
    EXPECT_EQ(row1->GetComponent<Probe>()->count, 7);
    // The override of Row1 must not leak into the prefab or its other instances.
    EXPECT_EQ(row0->GetComponent<Probe>()->count, 0);
}

// Counts calls of the two StaticType functions below. It is raised outside the static's
// initialiser, so a second call counts too, although the type itself would not be built again.
int g_laterBuilds = 0;

class Later : public ComponentOf<Later> {
public:
    static const ComponentType& StaticType() {
        ++g_laterBuilds;
        static const ComponentType type = TypeBuilder<Later>("Later").Build();
        return type;
    }
};

class AlsoLater : public ComponentOf<AlsoLater> {
public:
    static const ComponentType& StaticType() {
        ++g_laterBuilds;
        static const ComponentType type = TypeBuilder<AlsoLater>("AlsoLater").Build();
        return type;
    }
};

// A start builds only the types its first screen names: the rest wait in the registry until a
// lookup (or a look at them all) asks for them, and each is built once.
TEST(ComponentRegistryTest, TypesRegisteredForLaterAreBuiltAtTheirFirstLookupOnce) {
    g_laterBuilds = 0;
    ComponentRegistry registry;
    registry.Register<Probe>();
    // The name is passed along because asking the type for it would already build it.
    registry.RegisterLater<Later>("Later");
    registry.RegisterLater<AlsoLater>("AlsoLater");
    EXPECT_EQ(g_laterBuilds, 0);
    const ComponentType* later = registry.Find("Later");
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->Name(), "Later");
    // The second lookup returns the same object, and the count of 1 below shows that it did not
    // ask the type again.
    EXPECT_EQ(registry.Find("Later"), later);
    EXPECT_EQ(g_laterBuilds, 1);
    EXPECT_EQ(registry.Find("Missing"), nullptr);
    // An alias is a further name for the same type and is not listed by All.
    registry.AddAlias("OldLater", "Later");
    EXPECT_EQ(registry.Find("OldLater"), later);

    std::vector<std::string> names;
    // Going through all types builds those still waiting, here AlsoLater, which takes the count
    // from 1 to 2.
    for (const auto& [name, type] : registry.All()) {
        EXPECT_EQ(type->Name(), name);
        names.push_back(name);
    }
    // The order is alphabetical and not that of registration, which was Probe, Later, AlsoLater.
    EXPECT_EQ(names, (std::vector<std::string>{"AlsoLater", "Later", "Probe"}));
    EXPECT_EQ(g_laterBuilds, 2);
    EXPECT_NE(registry.Find("AlsoLater"), nullptr);
    EXPECT_EQ(g_laterBuilds, 2);
}

TEST(RandomTest, BoundsFollowTheGameRules) {
    Random::Seed(7);
    for (int i = 0; i < 2000; ++i) {
        // With whole numbers the second argument is left out: 0 to 3 here, and 1 to 4 in the
        // reversed call. With floats both ends are allowed.
        const int r = Random::Range(0, 4);
        EXPECT_TRUE(r >= 0 && r < 4);
        const int reversed = Random::Range(4, 0);  // the upper end is still the one left out
        EXPECT_TRUE(reversed > 0 && reversed <= 4);
        const float f = Random::Range(0.85f, 1.2f);
        EXPECT_TRUE(f >= 0.85f && f <= 1.2f);
        const float u = Random::Value();
        EXPECT_TRUE(u >= 0.0f && u <= 1.0f);
    }
    // With equal ends there is nothing to leave out, and the value itself comes back.
    EXPECT_EQ(Random::Range(3, 3), 3);
    EXPECT_EQ(Random::Range(-2, -2), -2);
    Random::Seed(99);
    const int first = Random::Range(0, 1000000);
    Random::Seed(99);
    EXPECT_EQ(Random::Range(0, 1000000), first);
}

// Draws a number every frame, as game code does, through the static Random.
class Dice : public ComponentOf<Dice> {
public:
    static const ComponentType& StaticType() {
        static const ComponentType type = TypeBuilder<Dice>("Dice").Build();
        return type;
    }
    // One number per frame, so the list shows the state of the engine's stream frame by frame.
    std::vector<int> rolls;

protected:
    void Update() override { rolls.push_back(Random::Range(0, 1000000)); }
};

// Each engine draws from its own stream and numbers its own components, so two engines
// stepped in turn in one process each repeat what one engine alone does.
TEST(RandomTest, EnginesInOneProcessKeepTheirOwnStreamsAndIds) {
    constexpr const char* kScene =
        R"({"format": 1, "objects": [{"name": "D", "components": [{"type": "Dice"}]}]})";
    // Registers the type before the scene that names it is loaded. The check inside is an EXPECT
    // because an ASSERT returns without a value, which a function that returns a pointer can't do.
    auto prepare = [&](testing::TestEngine& t) {
        t.engine().Components().Register<Dice>();
        t.WriteScene("Dice", kScene);
        EXPECT_TRUE(t.engine().LoadScreenNow("Dice"));
        return t.engine().Find("D")->GetComponent<Dice>();
    };
    std::vector<int> alone;
    std::uint64_t aloneId = 0;
    {
        // The yardstick: one engine by itself with seed 42. Its rolls and id are copied out, as
        // the component is gone when the block ends.
        testing::TestEngine t(42);
        Dice* dice = prepare(t);
        t.Frames(6);
        alone = dice->rolls;
        aloneId = dice->InstanceId();
    }
    testing::TestEngine a(42);
    Dice* first = prepare(a);
    testing::TestEngine b(42);
    Dice* second = prepare(b);
    for (int i = 0; i < 6; ++i) {
        a.Frames(1);
        b.Frames(1);
        // This number is taken from b's stream, so b's rolls drift from the yardstick after its
        // first frame, while a's must not notice.
        Random::Range(0, 10);  // between frames: the engine that stepped last, b
    }
    EXPECT_EQ(first->rolls, alone);
    EXPECT_NE(second->rolls, alone) << "b's stream gave extra numbers";
    EXPECT_EQ(first->InstanceId(), aloneId);
    // Had the ids been counted per process, the second engine's component would have a higher one.
    EXPECT_EQ(second->InstanceId(), aloneId);
}

}  // namespace
}  // namespace kickvale

namespace kickvale {
namespace {

TEST(SpriteLibraryTest, SizesComeFromTheFileAndMissingSpritesAreNull) {
    Log::SetEcho(false);
    const auto dir = std::filesystem::temp_directory_path() / "kickvale-sprites-test";
    std::filesystem::create_directories(dir / "sub");
    // Width and height disagree with the viewBox on purpose: 300 by 200 must win over 30 by 20.
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the library reads it.
    std::ofstream(dir / "sized.svg")
        << R"(<?xml version="1.0"?><svg xmlns="http://www.w3.org/2000/svg" width="300" height="200" viewBox="0 0 30 20"/>)";
    // Without width and height the viewBox gives the size. The line break before it and the
    // "stroke-width" after it check that the attributes are told apart properly.
    std::ofstream(dir / "sub" / "boxed.svg")
        << "<svg\n viewBox=\"0 0 64.5 32\" stroke-width=\"9\"></svg>";
    std::ofstream(dir / "broken.svg") << "not a picture";
    SpriteLibrary library(dir.string());
    ASSERT_NE(library.Find("sized"), nullptr);
    EXPECT_EQ(library.Find("sized")->width, 300.0f);
    EXPECT_EQ(library.Find("sized")->height, 200.0f);
    ASSERT_NE(library.Find("sub/boxed"), nullptr);
    EXPECT_EQ(library.Find("sub/boxed")->width, 64.5f);
    EXPECT_EQ(library.Find("sub/boxed")->height, 32.0f);
    // In turn: a file with no size to read, no file, a step out of the folder, an absolute path,
    // and a name with its extension, which sprite names leave out.
    for (const char* bad : {"broken", "nowhere", "../sized", "/etc/passwd", "sized.svg"}) {
        EXPECT_EQ(library.Find(bad), nullptr) << bad;
    }
    std::filesystem::remove_all(dir);
}

TEST(SpriteLibraryTest, RecolouredSpritesSwapEveryColourOnceAndKeepTheTemplatesSize) {
    Log::SetEcho(false);
    const auto dir = std::filesystem::temp_directory_path() / "kickvale-recolour-test";
    std::filesystem::create_directories(dir / "kit");
    // Magenta is written once in small and once in capital letters, and both must be swapped. The
    // last colour is in no swap and has to come through untouched.
    std::ofstream(dir / "kit" / "shirt.svg")
        << R"(<svg width="40" height="30"><rect fill="#ff00ff"/><rect fill="#FF00FF" )"
           R"(stroke="#00ffff"/><rect fill="#123456"/></svg>)";
    SpriteLibrary library(dir.string());
    // Magenta becomes cyan and cyan magenta: a swapped colour is not swapped again.
    const std::vector<SpriteLibrary::ColourSwap> swaps = {{"#ff00ff", "#00ffff"},
                                                          {"#00ffff", "#ff00ff"}};
    std::string error;
    const SpriteAsset* made = library.AddRecoloured("kits/a/shirt", "kit/shirt", swaps, error);
    ASSERT_NE(made, nullptr) << error;
    EXPECT_EQ(made->svg,
              R"(<svg width="40" height="30"><rect fill="#00ffff"/><rect fill="#00ffff" )"
              R"(stroke="#ff00ff"/><rect fill="#123456"/></svg>)");
    EXPECT_EQ(made->width, 40.0f);
    EXPECT_EQ(made->height, 30.0f);
    // The new sprite is found by its name like one that has a file in the folder.
    EXPECT_EQ(library.Find("kits/a/shirt"), made);
    // Two sprites made from one template never share a file name, so rasters keep them apart.
    const SpriteAsset* other = library.AddRecoloured("kits/b/shirt", "kit/shirt", {}, error);
    ASSERT_NE(other, nullptr) << error;
    EXPECT_NE(other->file, made->file);
    EXPECT_NE(other->file, library.Find("kit/shirt")->file);

    // The first name was made above, and the second belongs to the template's own file: neither
    // may be replaced.
    const struct {
        const char* name;
        const char* from;
        const char* why;
    } refused[] = {{"kits/a/shirt", "kit/shirt", "exists already"},
                   {"kit/shirt", "kit/shirt", "exists already"},
                   {"../shirt", "kit/shirt", "not a sprite name"},
                   {"kits/c/shirt", "kit/nothing", "kit/nothing cannot be read"}};
    for (const auto& bad : refused) {
        // The same string serves every case, so a message left from the one before could pass for
        // this one's.
        error.clear();
        EXPECT_EQ(library.AddRecoloured(bad.name, bad.from, swaps, error), nullptr) << bad.name;
        EXPECT_NE(error.find(bad.why), std::string::npos) << bad.name << ": " << error;
    }
    // A refused request leaves no half-made sprite behind under its name.
    EXPECT_EQ(library.Find("kits/c/shirt"), nullptr);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace kickvale
