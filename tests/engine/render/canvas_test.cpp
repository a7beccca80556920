/*
 * Tests the software drawing path from world and UI down to pixels, along with the glyph, PNG and
 * Base64 code it sits beside. The canvas tests build a small scene, render it into a texture and
 * probe single pixels whose colour can be worked out from the layout. The codec tests send data
 * through encoding and back, then feed in damaged input and expect an empty result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Renderer.hpp"
#include "engine/render/Base64.hpp"
#include "engine/render/BitmapFont.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/FrameRenderer.hpp"
#include "engine/render/PngCodec.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "tests/support/TestWorld.hpp"

namespace {

GameObject& Box(Engine& engine, const char* name, Vector2 at, Color color, int order) {
  GameObject& o = engine.CreateGameObject(name);
  o.transform().SetPosition(at);
  Renderer& r = o.AddComponent<Renderer>();
  r.size = {2, 2};
  r.color = color;
  r.sortingOrder = order;
  return o;
}

Camera& MainCamera(Engine& engine) {
  GameObject& cam = engine.CreateGameObject("Main Camera");
  cam.SetTag("MainCamera");
  Camera& camera = cam.AddComponent<Camera>();
  // A black background gives pixels that no box covers a known colour.
  camera.backgroundColor = Color::Black();
  return camera;
}

}  // namespace

TEST(SoftwareCanvas, RendersTheWorldByOrderWithTheUiOnTop) {
  TestWorld world;
  Camera& camera = MainCamera(world.engine());
  // Front is created before Back, so drawing in order of creation would put blue on top; only
  // sortingOrder gives red.
  Box(world.engine(), "Front", {0, 0}, Color::Red(), 5);
  Box(world.engine(), "Back", {1, 0}, Color::Blue(), 0);
  GameObject& hit = Box(world.engine(), "Hit", {-4, 0}, Color::Green(), 0);
  hit.GetComponent<Renderer>()->fillColor = Color::White();
  hit.GetComponent<Renderer>()->fillPhase = 1;  // a full hit flash

  Texture2D target(320, 180);  // a quarter of the screen: screen pixels scale down
  camera.Render(target);
  // Render sets its own size for the conversion only while it draws.
  EXPECT_EQ(camera.pixelWidth(), 1280);
  // World positions map to a screen whose y grows upward, while texture rows count from the top,
  // hence the flip. A screen y of 400 scales to 100 and lands in row 180 - 1 - 100 = 79. The
  // factor 0.25 holds only because the camera is back at 1280 pixels wide.
  auto atTarget = [&](Vector2 w) {
    const Vector2 s = camera.WorldToScreen(w) * 0.25f;
    return target.GetPixel(static_cast<int>(s.x), target.height() - 1 - static_cast<int>(s.y));
  };
  EXPECT_EQ(atTarget({0.5f, 0.5f}), (Color32{255, 0, 0, 255}));  // red above blue where they overlap
  EXPECT_EQ(atTarget({1.7f, 0.5f}), (Color32{0, 0, 255, 255}));
  EXPECT_EQ(atTarget({-4, 0.5f}), (Color32{255, 255, 255, 255}));
  EXPECT_EQ(atTarget({6, 3}), (Color32{0, 0, 0, 255}));

  GameObject& canvas = UiBuilder::Canvas(world.engine());
  // The bar is centred on the screen and spans x from 440 to 840. Filled to one half it ends at
  // 640, so 540 is green and 670 shows what lies behind.
  Image& bar = UiBuilder::AddImage(canvas.transform(), "Bar", Color::Green(), {0, 0}, {400, 40});
  bar.type = Image::Type::Filled;
  bar.fillAmount = 0.5f;
  Texture2D frame(1280, 720);
  FrameRenderer::DrawFrame(world.engine(), frame);
  // Half a bar, from the left, over the red box.
  EXPECT_EQ(frame.GetPixel(640 - 100, 360), (Color32{0, 255, 0, 255}));
  EXPECT_EQ(frame.GetPixel(640 + 30, 360), (Color32{255, 0, 0, 255}));
}

TEST(SoftwareCanvas, TextsDrawInTheirRectangleAndColour) {
  TestWorld world;
  GameObject& canvas = UiBuilder::Canvas(world.engine());
  Text& text = UiBuilder::AddText(canvas.transform(), "Gold", "<color=#FFFF00>100</color><sprite=1>", {0, 0},
                                  {200, 40}, 32);
  text.align = Text::Align::Center;
  Texture2D frame(1280, 720);
  FrameRenderer::DrawFrame(world.engine(), frame);
  int yellow = 0, outside = 0;
  for (int y = 0; y < 720; ++y)
    for (int x = 0; x < 1280; ++x) {
      const Color32 p = frame.GetPixel(x, y);
      // This is the 200 by 40 rectangle centred on a 1280 by 720 frame. Pixels outside it are
      // compared with the corner, so the test does not depend on the background's colour.
      const bool inside = x >= 540 && x < 740 && y >= 340 && y < 380;
      if (p == Color32{255, 255, 0, 255}) ++yellow;
      if (!inside && p != frame.GetPixel(0, 0)) ++outside;
    }
  EXPECT_GT(yellow, 100);
  EXPECT_EQ(outside, 0);
  // Nothing shows past the characters allowed (a typed-out text).
  text.maxVisibleCharacters = 0;
  Texture2D empty(1280, 720);
  FrameRenderer::DrawFrame(world.engine(), empty);
  // One colour in the whole frame means that the sprite is hidden as well as the digits.
  EXPECT_EQ(empty.CountColors(), 1);
}

TEST(SoftwareCanvas, EveryPrintableCharacterHasAGlyph) {
  for (char c = 32; c < 127; ++c) EXPECT_TRUE(BitmapFont::HasGlyph(c)) << c;
  EXPECT_FALSE(BitmapFont::Covers(' ', 2, 3));
  EXPECT_TRUE(BitmapFont::Covers('I', 2, 3));
}

TEST(Png, RoundTripAndRefusals) {
  // The largest values are 36 * 7 = 252 and 20 * 12 = 240, so no channel wraps. Alpha varies too,
  // which would expose a codec that drops or premultiplies it.
  Texture2D picture(37, 21);
  for (int y = 0; y < 21; ++y)
    for (int x = 0; x < 37; ++x)
      picture.SetPixel(x, y,
                       {static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 12), 90,
                        static_cast<std::uint8_t>(255 - x)});
  const std::vector<std::uint8_t> png = PngCodec::Encode(picture);
  ASSERT_GT(png.size(), 8u);
  auto back = PngCodec::Decode(png);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->width(), 37);
  EXPECT_EQ(back->height(), 21);
  EXPECT_EQ(back->pixels(), picture.pixels());

  // Too large for the cap: refused from the header.
  EXPECT_FALSE(PngCodec::Decode(png, 36).has_value());
  // The cap is inclusive: the longer side is 37, so 37 passes where 36 is refused.
  EXPECT_TRUE(PngCodec::Decode(png, 37).has_value());
  // Not a PNG, or cut short.
  const std::vector<std::uint8_t> junk = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  EXPECT_FALSE(PngCodec::Decode(junk).has_value());
  // The first half still begins with a valid signature, so the refusal has to come from the
  // missing rest.
  EXPECT_FALSE(PngCodec::Decode(std::span(png).first(png.size() / 2)).has_value());
}

TEST(Base64Codec, KnownVectorsAndBadInput) {
  struct Case {
    const char* raw;
    const char* encoded;
  };
  // The lengths run through the remainders by three: one byte left over is padded with two signs,
  // two bytes with one, and full groups with none.
  const Case cases[] = {{"", ""},
                        {"f", "Zg=="},
                        {"fo", "Zm8="},
                        {"foo", "Zm9v"},
                        {"foob", "Zm9vYg=="},
                        {"fooba", "Zm9vYmE="},
                        {"foobar", "Zm9vYmFy"}};
  for (const Case& c : cases) {
    const std::string raw = c.raw;
    const std::vector<std::uint8_t> bytes(raw.begin(), raw.end());
    EXPECT_EQ(Base64::Encode(bytes), c.encoded);
    auto decoded = Base64::Decode(c.encoded);
    ASSERT_TRUE(decoded.has_value()) << c.encoded;
    EXPECT_EQ(*decoded, bytes);
  }
  // Running through all byte values reaches the last two symbols, + and /, which the plain words
  // above do not use. 256 also leaves one byte over, so the padding is covered.
  std::vector<std::uint8_t> all(256);
  for (int i = 0; i < 256; ++i) all[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
  EXPECT_EQ(Base64::Decode(Base64::Encode(all)).value(), all);
  EXPECT_EQ(Base64::Decode("Zm9v\r\nYmFy").value().size(), 6u);  // wrapped lines
  // In turn: missing padding, a foreign character, too few bits for one byte, data after padding,
  // padding at the front, and data after padding again.
  for (const char* bad : {"Zm9", "Zm9v!", "Z===", "Zg=a", "=Zg=", "Zm=v"})
    EXPECT_FALSE(Base64::Decode(bad).has_value()) << bad;
}
