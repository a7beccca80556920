#pragma once
#include <cairo.h>

#include <map>

// The UI's typeface (regular and bold), read once from the system's font files through FreeType.
// Sizes are given as the height of a text cell: the em is a fixed part of it and the baseline sits
// where the cell's glyphs rest, so a line of any size fills its cell as the layout expects. When the
// files cannot be read (logged once) `available()` is false and the painter falls back to its
// built-in bitmap font.
class UiFont {
 public:
  static UiFont& Get();

  bool available() const { return faces_[0] != nullptr; }
  cairo_font_face_t* face(bool bold) const { return faces_[bold && faces_[1] ? 1 : 0]; }
  // The font's glyph of a character (0, the missing-glyph box, when the font has none).
  unsigned long GlyphIndex(char32_t c, bool bold);
  // Pen advance of c in a cell one pixel tall.
  float Advance(char32_t c, bool bold);

  static constexpr float kEmPerCell = 0.82f;
  static constexpr float kBaselinePerCell = 0.8f;

 private:
  UiFont();
  struct Metrics {
    unsigned long glyph;
    float advance;
  };
  const Metrics& Of(char32_t c, int style);

  cairo_font_face_t* faces_[2] = {nullptr, nullptr};
  void* ftFaces_[2] = {nullptr, nullptr};  // FreeType's, owned by Cairo's faces
  Metrics ascii_[2][128] = {};
  std::map<char32_t, Metrics> others_[2];
};
