/*
 * Checks the draw list that the engine builds for a frame. A test writes a scene as JSON text,
 * loads it as a screen, steps one frame and compares the items found in the engine's last frame.
 * World items carry an id in their red channel, so an expected drawing order can be written as a
 * list of integers. The first test changes a live scene step by step, and each expected list
 * builds on the changes before it. The second looks at canvas order and at a held button through
 * item widths instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/DrawContext.h"
#include "platform/render/Drawable.h"
#include "platform/render/RenderList.h"
#include "platform/render/SortingLayer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "support/TestEngine.h"

namespace kickvale {
namespace {

// A kind of drawable the engine does not know: a row of dots on the Field layer, as particles
// or a minimap would add theirs.
class Dots : public ComponentOf<Dots, Drawable> {
public:
    // The type is built on the first call and shared afterwards. A scene that gives no "count"
    // keeps the default of 2, which is why one Dots object shows as two 99s in the lists below.
    static const ComponentType& StaticType() {
        static const ComponentType type =
            TypeBuilder<Dots>("Dots").Field("count", &Dots::count).Build();
        return type;
    }
    int count = 2;

    // The Field layer puts the dots after Background sprites and before Players sprites in the
    // expected lists, whatever sorting order those sprites have.
    DrawOrder Order() const override { return {true, SortingLayer::Named("Field").Index(), 0}; }
    void AddDrawItems(DrawContext& context) const override {
        for (int i = 0; i < count; ++i) {
            DrawItem dot;
            dot.kind = DrawItem::Kind::Rect;
            dot.color = {0.99f, 0.0f, 0.0f, 1.0f};
            // The position goes through the camera of the context, so the same object gives other
            // screen coordinates when a second camera draws the world.
            dot.center = context.WorldCamera().WorldToScreen(GetTransform().Position());
            dot.size = {4.0f, 4.0f};
            context.Add(dot);
        }
    }
};

// The world items of the last frame by their red channel, as ids (0.01 each); dots are 99.
std::vector<int> Ids(const RenderList& list) {
    std::vector<int> ids;
    for (const DrawItem& item : list.items) {
        // Rounding matters because a stored colour such as 0.03 times 100 may land just below 3,
        // and a plain cast would then give 2.
        if (!item.ui) ids.push_back(static_cast<int>(std::lround(item.color.r * 100.0f)));
    }
    return ids;
}

// Builds the JSON of one object with one sprite. The id becomes the red value, so id 3 is written
// as 0.030000 and read back by Ids as 3. The children argument is pasted in unchanged and must
// already be a JSON array.
std::string Sprite(const char* name, int id, const char* layer, int order,
                   const char* children = "[]") {
    return std::string(R"({"name": ")") + name + R"(", "children": )" + children +
           R"(, "components": [{"type": "SpriteRenderer", "sprite": "flags/bra", "color": [)" +
           std::to_string(id / 100.0) + R"(, 0, 0, 1], "sortingLayer": ")" + layer +
           R"(", "sortingOrder": )" + std::to_string(order) + "}]}";
}

class RenderListTest : public ::testing::Test {
protected:
    // The type has to be registered before a scene that names "Dots" is loaded.
    void SetUp() override { t.engine().Components().Register<Dots>(); }
    // Steps one frame, then returns the engine's own list, so changes made to the scene beforehand
    // are visible in it.
    const RenderList& Frame() {
        t.Frames(1);
        return t.engine().LastFrame();
    }
    // Inside kickvale the name testing means the project's own namespace, so GoogleTest is written
    // with leading colons.
    testing::TestEngine t;
};

TEST_F(RenderListTest, WorldDrawsByLayerThenOrderThenPlaceInTheTree) {
    t.WriteScene("World", R"({"format": 1, "objects": [
        {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},)" +
                              Sprite("A", 1, "Players", 0) + "," + Sprite("B", 2, "Background", 5) +
                              "," + Sprite("C", 3, "Players", -1) + "," +
                              Sprite("D", 4, "Players", 0,
                                     ("[" + Sprite("E", 5, "Players", 0) + "]").c_str()) +
                              R"(,
        {"name": "F", "components": [{"type": "Dots"}]}]})");
    ASSERT_TRUE(t.engine().LoadScreenNow("World"));
    // Background (2) comes first, then the dots on Field, then Players. Within Players, order -1
    // puts 3 ahead, and 1, 4, 5 share order 0 and follow the tree, a parent before its child.
    EXPECT_EQ(Ids(Frame()), (std::vector<int>{2, 99, 99, 3, 1, 4, 5}));

    // Orders are plain fields: a change shows in the next frame.
    t.engine().Find("C")->GetComponent<SpriteRenderer>()->sortingOrder = 1;
    EXPECT_EQ(Ids(Frame()), (std::vector<int>{2, 99, 99, 1, 4, 5, 3}));
    t.engine().Find("C")->GetComponent<SpriteRenderer>()->sortingLayer =
        SortingLayer::Named("Background");
    // C now has order 1 on Background and B has order 5 there, so 3 comes before 2.
    EXPECT_EQ(Ids(Frame()), (std::vector<int>{3, 2, 99, 99, 1, 4, 5}));

    // Switched off, hidden or moved in the tree, drawables leave or take their new place.
    t.engine().Find("A")->GetComponent<SpriteRenderer>()->SetEnabled(false);
    t.engine().Find("F")->SetActive(false);
    t.engine().Find("D/E")->SetParent(t.engine().SceneRoot());
    // This pointer is kept so that the sprite of A can be switched on again after the next frame.
    SceneObject* a = t.engine().Find("A");
    EXPECT_EQ(Ids(Frame()), (std::vector<int>{3, 2, 4, 5}));
    a->GetComponent<SpriteRenderer>()->SetEnabled(true);
    t.engine().Find("D")->SetParent(*t.engine().CreateObject("Late"));  // now after E
    t.engine().Find("F")->SetActive(true);
    // A returns to its old place because its object never moved. E sits under the scene root and D
    // now hangs under the later object, so 5 comes before 4.
    EXPECT_EQ(Ids(Frame()), (std::vector<int>{3, 2, 99, 99, 1, 5, 4}));

    // A second camera draws the world again into its viewport, clipped to it, over the first.
    SceneObject* mini = t.engine().CreateObject("Minimap");
    auto* camera = mini->AddComponent<Camera>();
    camera->viewportPosition = {0.75f, 0.0f};
    camera->viewportSize = {0.25f, 0.25f};
    // Red 0.98 makes the background fill of this camera visible as id 98 between the two drawings
    // of the world.
    camera->backgroundColor = {0.98f, 0.0f, 0.0f, 1.0f};
    const RenderList& both = Frame();
    // Seven world items from the first camera are followed by the fill at index 7 and the same
    // seven again, so item 8 is the second drawing of item 0.
    EXPECT_EQ(Ids(both), (std::vector<int>{3, 2, 99, 99, 1, 5, 4, 98, 3, 2, 99, 99, 1, 5, 4}));
    // On a screen 720 by 1280 the viewport covers x from 540 to 720 and y from 0 to 320, which
    // gives centre (630, 160) and half sizes (90, 160).
    const Bounds corner{{630.0f, 160.0f}, {90.0f, 160.0f}};
    for (std::size_t i = 0; i < both.items.size(); ++i) {
        const Bounds clip = both.items[i].clip;
        // Comparing two booleans checks both directions: items from index 7 on must have this
        // clip, and earlier ones must not.
        EXPECT_EQ(clip.center == corner.center && clip.extents == corner.extents, i >= 7) << i;
    }
    EXPECT_EQ(both.items[8].center.x - 630.0f, (both.items[0].center.x - 360.0f) * 0.25f)
        << "the same world through a camera a quarter the size";
}

TEST_F(RenderListTest, CanvasesDrawOverTheWorldByOrderAndAHeldButtonShrinksItsBranch) {
    t.WriteScene("Ui", R"({"format": 1, "objects": [
        {"name": "Top", "components": [{"type": "Canvas", "sortingOrder": 1}], "children": [
            {"name": "Badge", "components": [{"type": "Image", "size": [50, 50]}]}]},
        {"name": "Low", "components": [{"type": "Canvas"}], "children": [
            {"name": "Play", "position": [0, 100], "components": [
                {"type": "Image", "size": [200, 80]}, {"type": "Button", "pressedScale": 0.5}],
             "children": [{"name": "Label", "components": [
                {"type": "Text", "text": "PLAY", "size": [200, 80], "fontSize": 40}]}]},
            {"name": "Off", "components": [{"type": "Canvas", "enabled": false}], "children": [
                {"name": "Gone", "components": [{"type": "Image", "size": [9, 9]}]}]}]}
    ]})");
    ASSERT_TRUE(t.engine().LoadScreenNow("Ui"));
    const auto sizes = [](const RenderList& list) {
        std::vector<float> widths;
        for (const DrawItem& item : list.items) widths.push_back(item.size.x);
        return widths;
    };
    // Low has no sortingOrder and still draws before Top with order 1, although it stands later in
    // the scene. Its image and label are 200 wide, and the badge is 50.
    EXPECT_EQ(sizes(Frame()), (std::vector<float>{200, 200, 50}))
        << "the lower canvas first; a disabled canvas hides its branch";

    for (int i = 0; i < 12; ++i) Frame();  // past the new screen's press guard
    InputState& in = t.backend().NextInput();
    in.pointerPosition = {360, 540};  // the button's centre
    // The first frame of a press has both flags set.
    in.pointerPressed = in.pointerHeld = true;
    // The scale of 0.5 halves the button's image and its child label from 200 to 100, while the
    // badge on the other canvas keeps 50.
    EXPECT_EQ(sizes(Frame()), (std::vector<float>{100, 100, 50}));
    EXPECT_EQ(t.engine().LastFrame().items[1].fontSize, 20.0f);
}

}  // namespace
}  // namespace kickvale
