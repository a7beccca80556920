#pragma once
#include <cstdint>
#include <string_view>

// The one built-in font: 5x7 glyphs of printable ASCII in a 6x8 cell. A glyph drawn at a pixel
// size is scaled so that its cell is that many pixels tall. Characters without a glyph draw as a box.
class BitmapFont {
 public:
  static constexpr int kGlyphWidth = 5;
  static constexpr int kGlyphHeight = 7;
  static constexpr int kCellWidth = 6;
  static constexpr int kCellHeight = 8;

  // True when the glyph of c covers the cell pixel (x, y), y from the top.
  static bool Covers(char c, int x, int y);
  static bool HasGlyph(char c);
  static float Scale(float pixelSize) { return pixelSize / kCellHeight; }
  static float Advance(float pixelSize) { return kCellWidth * Scale(pixelSize); }
  static float MeasureWidth(std::string_view text, float pixelSize) {
    return static_cast<float>(text.size()) * Advance(pixelSize);
  }
};
