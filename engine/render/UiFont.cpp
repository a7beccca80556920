/*
 * Loads the two faces once and answers glyph and advance queries from stored measurements. ASCII
 * is measured up front into arrays; other characters are measured on first use and kept in a map
 * per style. Bold queries use the regular style when the bold face is missing.
 */
#include "engine/render/UiFont.hpp"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include "engine/core/Log.hpp"
#include "engine/render/BitmapFont.hpp"

namespace {

// fonts-dejavu-core, installed by scripts/install-deps.
constexpr const char* kFontFiles[2] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                       "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};

// Cairo tells user data apart by the key's address, so the contents do not matter but the object
// must stay in place.
const cairo_user_data_key_t kFaceKey{};

struct Measured {
  unsigned long glyph;
  float advance;
};

// Without scaling the advance comes in font units, so no size has to be set on the face. With 2048
// units to the em, an advance of 1024 gives 0.5 * 0.82 = 0.41 of a cell.
Measured Measure(FT_Face ft, char32_t c) {
  const FT_UInt index = FT_Get_Char_Index(ft, static_cast<FT_ULong>(c));
  FT_Fixed advance = 0;
  FT_Get_Advance(ft, index, FT_LOAD_NO_SCALE, &advance);
  const float unitsPerEm = ft->units_per_EM > 0 ? static_cast<float>(ft->units_per_EM) : 2048.0f;
  return {index, static_cast<float>(advance) / unitsPerEm * UiFont::kEmPerCell};
}

}  // namespace

UiFont& UiFont::Get() {
  static UiFont font;
  return font;
}

UiFont::UiFont() {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) {
    Log::Error("UI font: FreeType did not start; text uses the bitmap font");
    return;
  }
  for (int style = 0; style < 2; ++style) {
    FT_Face ft = nullptr;
    if (FT_New_Face(library, kFontFiles[style], 0, &ft) != 0) {
      Log::Error(std::string("UI font: cannot read ") + kFontFiles[style] +
                 (style == 0 ? "; text uses the bitmap font" : "; bold text uses the regular face"));
      continue;
    }
    cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(ft, 0);
    // The FreeType face lives as long as Cairo's face does.
    cairo_font_face_set_user_data(face, &kFaceKey, ft, [](void* f) { FT_Done_Face(static_cast<FT_Face>(f)); });
    faces_[style] = face;
    ftFaces_[style] = ft;
    for (int c = 0; c < 128; ++c) {
      // Control characters take the glyph and width of a question mark.
      const Measured m = Measure(ft, static_cast<char32_t>(c < 32 ? '?' : c));
      ascii_[style][c] = {m.glyph, m.advance};
    }
  }
  // The library stays for the faces' lifetime: the whole run.
}

const UiFont::Metrics& UiFont::Of(char32_t c, int style) {
  if (c < 128) return ascii_[style][c];
  auto it = others_[style].find(c);
  if (it == others_[style].end()) {
    const Measured m = Measure(static_cast<FT_Face>(ftFaces_[style]), c);
    // Map entries do not move when others are added, so references handed out earlier stay valid.
    // Missing characters are stored too, as glyph 0.
    it = others_[style].emplace(c, Metrics{m.glyph, m.advance}).first;
  }
  return it->second;
}

unsigned long UiFont::GlyphIndex(char32_t c, bool bold) {
  return available() ? Of(c, bold && faces_[1] ? 1 : 0).glyph : 0;
}

float UiFont::Advance(char32_t c, bool bold) {
  // The bitmap font's advance is the same for every character, so c and bold play no part here.
  if (!available()) return BitmapFont::Advance(1);
  return Of(c, bold && faces_[1] ? 1 : 0).advance;
}
