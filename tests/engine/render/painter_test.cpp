/*
 * Tests 2D painting from single shapes up to whole figures and UI controls, by drawing into a
 * texture and reading chosen pixels. The painter tests check transforms, clipping, blending and
 * text on a black picture. The figure tests share a scene in which a parsed list of parts is drawn
 * with a renderer's colour and a skeleton's bones, so changing either of those and drawing again
 * shows in the next picture. The last test compares whole UI frames before, during and after a
 * press.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/anim/SkeletonData.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Renderer.hpp"
#include "engine/render/Figure.hpp"
#include "engine/render/FigurePainter.hpp"
#include "engine/render/Painter.hpp"
#include "engine/render/Texture2D.hpp"
#include "tests/support/TestWorld.hpp"

namespace {

constexpr Color32 kBlack{0, 0, 0, 255};

Texture2D Blank(int w = 100, int h = 100) {
  Texture2D t(w, h);
  t.Fill(kBlack);
  return t;
}

}  // namespace

TEST(Painter, ShapesFillWhereTheyAreWithSmoothEdges) {
  Texture2D t = Blank();
  {
    Painter p(t);
    p.FillCircle({50, 50}, 20, Color::Red());
    p.Save();
    // The later call applies to the points first: x becomes 10 + 2 * x. With the two calls
    // swapped, the square would land on 20..30 and the probe at 15 would find black.
    p.Translate({10, 10});
    p.Scale({2, 2});
    p.FillRoundedRect({0, 0, 5, 5}, 1, Color::Green());  // 10..20 on the picture
    p.Restore();
    p.FillRect({90, 90, 5, 5}, Color::Blue());  // the transform is back
    const Vector2 triangle[] = {{60, 80}, {80, 80}, {70, 95}};
    p.FillPolygon(triangle, Color::White());
  }
  EXPECT_EQ(t.GetPixel(50, 50), (Color32{255, 0, 0, 255}));
  // This pixel is 25 below the centre and so outside the radius of 20.
  EXPECT_EQ(t.GetPixel(50, 75), kBlack);
  EXPECT_EQ(t.GetPixel(15, 15), (Color32{0, 255, 0, 255}));
  EXPECT_EQ(t.GetPixel(22, 15), kBlack);
  EXPECT_EQ(t.GetPixel(92, 92), (Color32{0, 0, 255, 255}));
  EXPECT_EQ(t.GetPixel(70, 84), (Color32{255, 255, 255, 255}));
  // Anti-aliased: the circle's rim holds shades between red and black.
  bool shaded = false;
  // The left edge of the circle is at x = 50 - 20 = 30, so this short scan crosses it.
  for (int x = 25; x < 35; ++x) {
    const Color32 c = t.GetPixel(x, 50);
    shaded |= c.r > 0 && c.r < 255;
  }
  EXPECT_TRUE(shaded);
}

TEST(Painter, GradientsClipsAndSeeThroughPaint) {
  Texture2D t = Blank();
  {
    Painter p(t);
    p.SetClip({0, 0, 50, 100});
    // The rectangle is twice as wide as the clip, so the black at x = 75 comes from the clip and
    // not from the shape's own size. The gradient ends at 50, right where the clip does.
    p.FillRect({0, 0, 100, 10}, Paint::Linear(Color::Black(), Color::White(), {0, 0}, {50, 0}));
    p.ClearClip();
    p.FillRect({0, 20, 100, 10}, Color{1, 1, 1, 0.5f});
  }
  EXPECT_LT(t.GetPixel(5, 5).r, t.GetPixel(25, 5).r);
  EXPECT_LT(t.GetPixel(25, 5).r, t.GetPixel(45, 5).r);
  EXPECT_EQ(t.GetPixel(75, 5), kBlack) << "outside the clip";
  // Half white over black is 0.5 * 255 = 127.5, and the tolerance of 1 allows rounding either way.
  // Alpha stays at 255 because the picture below is opaque.
  EXPECT_NEAR(t.GetPixel(50, 25).r, 128, 1);
  EXPECT_EQ(t.GetPixel(50, 25).a, 255);
}

TEST(Painter, TextIsSmoothAndProportional) {
  // Both strings have four letters, so a font with fixed spacing would measure them the same.
  EXPECT_LT(Painter::MeasureText("iiii", 20), Painter::MeasureText("WWWW", 20));
  EXPECT_NEAR(Painter::MeasureText("Gold", 40), 2 * Painter::MeasureText("Gold", 20), 0.01f);
  Texture2D t = Blank(200, 40);
  float width;
  {
    Painter p(t);
    width = p.DrawText("Mecha", 4, 4, 30, Color::White(), true);
  }
  EXPECT_NEAR(width, Painter::MeasureText("Mecha", 30, true), 0.01f);
  EXPECT_GE(t.CountColors(8), 8) << "anti-aliased glyphs";
  // The text starts at x = 4 and so ends near width + 4. A column at width + 10 must be untouched
  // if the returned width is true to what was drawn.
  for (int y = 0; y < 40; ++y) EXPECT_EQ(t.GetPixel(static_cast<int>(width) + 10, y), kBlack);
}

namespace {

// One figure: a disc on the gun bone, a body box at the origin in the kind's colour.
constexpr const char* kFigure = R"({
  "parts": [
    {"rrect": [-0.5, 0, 1, 1, 0.1], "fill": "kind"},
    {"circle": [0, 0, 0.25], "bone": "gun", "fill": "#00FF00"},
    {"circle": [0, 0], "fill": "#FF0000"},
    {"poly": [[0, 0], [1, 1]], "fill": "#FFFFFF"},
    {"rrect": [0, 0, 1, 1, 0], "fill": "#GG0000"},
    {"line": [[0, 0], [1, 0]], "width": 0.1},
    {"circle": [0, 0, 1], "fill": "kind", "motion": "wobble"}
  ]
})";

// Parses the figure and sets up one object with the two things drawing depends on: a blue
// renderer, which supplies the "kind" colour, and a skeleton whose gun bone sits at {2, 0.5}. The
// broken parts are logged here, in the constructor, before any test body runs.
struct FigureScene : ::testing::Test {
  FigureScene() {
    figure = Figure::Parse(kFigure, "test");
    GameObject& o = world.engine().CreateGameObject("Thing");
    renderer = &o.AddComponent<Renderer>();
    renderer->color = Color::Blue();
    skeleton = &o.AddComponent<SkeletonAnimation>();
    skeleton->SetSkeletonData(SkeletonData::Parse(R"({"bones": [{"name": "root"}, {"name": "gun", "parent": "root", "x": 2, "y": 0.5}],
      "animations": {"idle": {"duration": 1}, "dead": {"duration": 1}}})", "thing"));
  }
  // The world's (-5..5, -5..5) onto a 100 x 100 picture.
  Texture2D Draw() {
    Texture2D t = Blank();
    Painter p(t);
    p.Translate({50, 50});
    // The negative y scale turns the picture so that the world's y points up, at 10 pixels a unit.
    p.Scale({10, -10});
    FigurePainter::Draw(p, *figure, *renderer, 0, {0, 0});
    return t;
  }
  // Repeats by hand the transform set up in Draw, so the two must change together. The gun at {2,
  // 0.5} comes out at pixel {70, 45}.
  static Vector2 At(Vector2 world) { return {50 + world.x * 10, 50 - world.y * 10}; }
  static Color32 Pixel(const Texture2D& t, Vector2 world) {
    const Vector2 p = At(world);
    return t.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
  }
  TestWorld world;
  std::shared_ptr<const Figure> figure;
  // Both pointers refer to components owned by world and are valid only while it lives.
  Renderer* renderer = nullptr;
  SkeletonAnimation* skeleton = nullptr;
};

}  // namespace

TEST_F(FigureScene, BadPartsAreLoggedAndLeftOutTheRestDraws) {
  ASSERT_NE(figure, nullptr);
  EXPECT_EQ(figure->parts.size(), 2u);
  // The broken parts are, in order, a circle with no radius, a polygon of two points, a colour
  // that is not hex, a line with no fill, and a motion that is not accepted. Parts count from 0,
  // and 0 and 1 are the good ones.
  for (const char* why : {"part 2", "part 3", "part 4", "part 5", "part 6"})
    EXPECT_NE(Log::Captured().find(why), std::string::npos) << why;
  // The last entry is well formed but its single part has a negative radius. A figure left with no
  // usable part is refused as a whole.
  for (const char* bad : {"{not json", "[]", R"({"parts": []})", R"({"parts": [{"circle": [0, 0, -1], "fill": "kind"}]})"})
    EXPECT_EQ(Figure::Parse(bad, "bad"), nullptr) << bad;
}

TEST_F(FigureScene, PartsSitOnTheirBonesAndFollowFlipAndHitFlash) {
  Texture2D t = Draw();
  EXPECT_EQ(Pixel(t, {0, 0.5f}), (Color32{0, 0, 255, 255})) << "the body in the kind's colour";
  EXPECT_EQ(Pixel(t, {2, 0.5f}), (Color32{0, 255, 0, 255})) << "the disc on the gun bone";

  // A bone moved by game code carries its part.
  skeleton->FindBone("gun")->SetLocalPosition({-3, 2});
  t = Draw();
  EXPECT_EQ(Pixel(t, {-3, 2}), (Color32{0, 255, 0, 255}));
  EXPECT_EQ(Pixel(t, {2, 0.5f}), kBlack);

  // Puts the gun back at {2, 0.5}; without this the flip would mirror the moved bone and show the
  // disc at {3, 2}.
  skeleton->skeleton().SetToSetupPose();
  skeleton->SetFlipX(true);
  t = Draw();
  EXPECT_EQ(Pixel(t, {-2, 0.5f}), (Color32{0, 255, 0, 255})) << "flipped to face left";

  renderer->fillColor = Color::White();
  renderer->fillPhase = 1;
  t = Draw();
  EXPECT_EQ(Pixel(t, {0, 0.5f}), (Color32{255, 255, 255, 255})) << "the hit flash fills every part";
}

TEST_F(FigureScene, ADyingFigureTopplesAndFades) {
  skeleton->state().SetAnimation(0, "dead", false);
  // Advances by the animation's full duration of 1, to its very end. The data for "dead" moves no
  // bones, so the fall has to come from the drawing code.
  skeleton->state().Update(1);
  const Texture2D t = Draw();
  const Color32 body = Pixel(t, {0, 0.5f});
  EXPECT_LT(body.b, 255);
  EXPECT_NE(Pixel(t, {2, 0.5f}), (Color32{0, 255, 0, 255})) << "the gun has fallen with the body";
}

#include "engine/render/Camera.hpp"
#include "engine/render/FrameRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "engine/ui/VirtualButton.hpp"

// A button shows itself pressed while a finger holds it, and the on-screen controls let the
// field show through.
TEST(UiLook, ButtonsShowThePressAndControlsAreSeeThrough) {
  TestWorld world;
  EventSystem& events = EventSystem::Ensure(world.engine());
  GameObject& canvas = UiBuilder::Canvas(world.engine());
  UiBuilder::AddButton(canvas.transform(), "Play", "PLAY", {0, 0}, {200, 80});
  // The pad's own colour is fully opaque, so any field showing through it is the work of the
  // control.
  Image& pad = UiBuilder::AddImage(canvas.transform(), "Jump", {0.9f, 0.9f, 0.9f, 1}, {400, 0}, {120, 120});
  pad.gameObject().AddComponent<VirtualButton>().buttonName = "Jump";
  auto draw = [&] {
    Texture2D frame(1280, 720);
    frame.Fill({200, 30, 30, 255});  // the field under the UI
    // Draws only the UI, which leaves the red fill visible wherever no control covers it.
    FrameRenderer::DrawUi(world.engine(), frame);
    return frame;
  };
  const Texture2D up = draw();
  events.PointerDown(0, {640, 360});
  const Texture2D down = draw();
  events.PointerUp(0, {640, 360});
  const Texture2D again = draw();
  EXPECT_NE(up.GetPixel(640, 345), down.GetPixel(640, 345)) << "pressed looks different";
  EXPECT_EQ(up.pixels(), again.pixels()) << "and goes back on release";
  // The corner of a rounded button is the field's.
  EXPECT_EQ(up.GetPixel(541, 321), (Color32{200, 30, 30, 255}));
  // The pad's middle mixes its colour with the field's red.
  const Color32 middle = up.GetPixel(1040, 360);
  // The pad is grey and the field is {200, 30, 30}. An opaque pad would give equal red and green,
  // and an invisible one would leave green at 30; a mix passes both checks.
  EXPECT_GT(middle.r, middle.g);
  EXPECT_GT(middle.g, 30);
}
