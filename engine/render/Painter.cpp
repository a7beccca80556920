/*
 * Draws shapes and text with Cairo into a private buffer of premultiplied words and turns it back
 * into the picture's straight RGBA bytes on Flush or destruction. A call with something to draw
 * goes through Impl::Begin, which loads the picture once and marks the buffer as changed; Clear
 * sets both flags itself, as it overwrites everything. Clip and transform calls reach only the
 * Cairo context. The buffer is sized once, so the picture must keep its size while a painter
 * lives.
 */
#include "engine/render/Painter.hpp"

#include <cairo.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/render/BitmapFont.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/render/UiFont.hpp"

namespace {

// Alpha is multiplied too: a white tint of alpha 0.5 takes a colour from alpha 0.8 to 0.4 and
// keeps its red, green and blue.
Color Scaled(Color c, Color tint) {
  return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
}

Color MixedColor(Color c, Color to, float t) {
  Color m = Color::Lerp(c, to, Mathf::Clamp01(t));
  m.a = c.a;
  return m;
}

// Buffers in Cairo's pixel format, kept between painters so a frame allocates nothing.
std::vector<std::vector<std::uint32_t>>& SpareBuffers() {
  thread_local std::vector<std::vector<std::uint32_t>> spare;
  return spare;
}

void SetSource(cairo_t* cr, const Paint& p) {
  if (p.kind == Paint::Kind::Solid || p.from == p.to) {
    cairo_set_source_rgba(cr, p.from.r, p.from.g, p.from.b, p.from.a);
    return;
  }
  // The radial gradient grows from a circle of radius 0 about the same centre; the 0.001 floor
  // keeps the two circles from coinciding.
  cairo_pattern_t* pattern =
      p.kind == Paint::Kind::Linear
          ? cairo_pattern_create_linear(p.start.x, p.start.y, p.end.x, p.end.y)
          : cairo_pattern_create_radial(p.start.x, p.start.y, 0, p.start.x, p.start.y, std::max(p.radius, 0.001f));
  cairo_pattern_add_color_stop_rgba(pattern, 0, p.from.r, p.from.g, p.from.b, p.from.a);
  cairo_pattern_add_color_stop_rgba(pattern, 1, p.to.r, p.to.g, p.to.b, p.to.a);
  cairo_set_source(cr, pattern);
  cairo_pattern_destroy(pattern);
}

void SetColor(cairo_t* cr, Color c) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

bool Invisible(const Paint& p) {
  return p.from.a <= 0 && p.to.a <= 0;
}

// The path stays after the restore, so paint and line width are in the caller's coordinates.
void EllipsePath(cairo_t* cr, Vector2 centre, Vector2 radii) {
  cairo_save(cr);
  cairo_translate(cr, centre.x, centre.y);
  // This scale turns the unit circle into the ellipse. A zero radius would make the matrix
  // singular, so callers turn it away first.
  cairo_scale(cr, radii.x, radii.y);
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * Mathf::Pi);
  cairo_restore(cr);
}

void RoundedRectPath(cairo_t* cr, const Rect& r, float radius) {
  // At most half the shorter side: a 40 by 20 box asked for radius 15 gets 10, and its short ends
  // become half circles.
  const double rad = std::clamp<double>(radius, 0, std::min(r.width, r.height) / 2);
  if (rad <= 0) {
    cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    return;
  }
  const double x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
  cairo_new_sub_path(cr);
  // With y down the arcs run clockwise from the top right corner. The straight edges need no
  // calls, as cairo_arc draws a line from the current point to its start.
  cairo_arc(cr, x1 - rad, y0 + rad, rad, -Mathf::Pi / 2, 0);
  cairo_arc(cr, x1 - rad, y1 - rad, rad, 0, Mathf::Pi / 2);
  cairo_arc(cr, x0 + rad, y1 - rad, rad, Mathf::Pi / 2, Mathf::Pi);
  cairo_arc(cr, x0 + rad, y0 + rad, rad, Mathf::Pi, 3 * Mathf::Pi / 2);
  cairo_close_path(cr);
}

}  // namespace

Paint Paint::Tinted(Color tint) const {
  Paint p = *this;
  p.from = Scaled(from, tint);
  p.to = Scaled(to, tint);
  return p;
}

Paint Paint::Mixed(Color c, float t) const {
  Paint p = *this;
  p.from = MixedColor(from, c, t);
  p.to = MixedColor(to, c, t);
  return p;
}

// The Cairo state of one painter. The surface draws straight into the memory of buffer, so the
// vector must not reallocate while the surface exists.
struct Painter::Impl {
  std::vector<std::uint32_t> buffer;
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  bool loaded = false;  // the picture's pixels are in the buffer
  bool dirty = false;   // the buffer holds drawing the picture does not have yet
  // The font last set: setting it again costs a look-up of the scaled font per glyph.
  cairo_font_face_t* face = nullptr;
  float fontSize = 0;

  // Each drawing call first brings the picture's pixels in (unless the picture was cleared).
  cairo_t* Begin(const Texture2D& target);
};

Painter::Painter(Texture2D& target) : target_(target), impl_(std::make_unique<Impl>()) {
  auto& spare = SpareBuffers();
  // Old contents of a spare buffer do no harm: the first load or Clear overwrites every word
  // before anything is stored.
  if (!spare.empty()) {
    impl_->buffer = std::move(spare.back());
    spare.pop_back();
  }
  const int w = std::max(target.width(), 0), h = std::max(target.height(), 0);
  impl_->buffer.resize(static_cast<std::size_t>(w) * h);
  // Rows are packed at four bytes a pixel, without padding, which lets Load and Store treat the
  // buffer as one run of pixels.
  impl_->surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(impl_->buffer.data()),
                                                       CAIRO_FORMAT_ARGB32, w, h, w * 4);
  impl_->cr = cairo_create(impl_->surface);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
  cairo_set_font_options(impl_->cr, options);
  cairo_font_options_destroy(options);
}

Painter::~Painter() {
  // The order matters: Flush needs the live surface, and the surface must be gone before its
  // memory is handed on to the next painter of this thread.
  Flush();
  cairo_destroy(impl_->cr);
  cairo_surface_destroy(impl_->surface);
  SpareBuffers().push_back(std::move(impl_->buffer));
}

namespace {

static_assert(std::endian::native == std::endian::little, "the pixel swaps below read RGBA bytes as a little-endian word");

// Straight RGBA bytes to Cairo's premultiplied native-endian ARGB words, and back. Frames are
// opaque almost everywhere: those pixels only swap two bytes, a pass the compiler vectorizes.
void Load(const std::vector<std::uint8_t>& from, std::vector<std::uint32_t>& to) {
  const std::size_t n = to.size();
  const std::uint8_t* src = from.data();
  std::uint32_t* dst = to.data();
  for (std::size_t i = 0; i < n; ++i) {
    std::uint32_t v;
    std::memcpy(&v, src + i * 4, 4);  // bytes r g b a: the word a b g r
    // Red and blue trade places, green and alpha stay: bytes 11 22 33 FF read as 0xFF332211 and
    // become 0xFF112233.
    dst[i] = (v & 0xFF00FF00u) | ((v & 0xFFu) << 16) | ((v >> 16) & 0xFFu);
  }
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint32_t a = dst[i] >> 24;
    if (a == 255) continue;
    // Adding 127 rounds to the nearest value: 200 at alpha 128 gives (25600 + 127) / 255 = 100. At
    // alpha 0 every channel becomes 0.
    auto pm = [a](std::uint32_t c) { return (c * a + 127) / 255; };
    const std::uint32_t v = dst[i];
    dst[i] = (a << 24) | (pm((v >> 16) & 0xFF) << 16) | (pm((v >> 8) & 0xFF) << 8) | pm(v & 0xFF);
  }
}

void Store(const std::vector<std::uint32_t>& from, std::vector<std::uint8_t>& to) {
  const std::size_t n = from.size();
  const std::uint32_t* src = from.data();
  std::uint8_t* dst = to.data();
  for (std::size_t i = 0; i < n; ++i) {
    std::uint32_t v = src[i];
    const std::uint32_t a = v >> 24;
    // Opaque pixels have nothing to undo, and alpha 0 would divide by zero.
    if (a != 255 && a != 0) {
      // Undoes the premultiplying, though not always exactly: 100 at alpha 128 gives (25500 + 64)
      // / 128 = 199 where Load started from 200. The cap at 255 keeps a channel from spilling into
      // its neighbour's bits.
      auto un = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
      v = (a << 24) | (un((v >> 16) & 0xFF) << 16) | (un((v >> 8) & 0xFF) << 8) | un(v & 0xFF);
    }
    const std::uint32_t w = (v & 0xFF00FF00u) | ((v & 0xFFu) << 16) | ((v >> 16) & 0xFFu);
    std::memcpy(dst + i * 4, &w, 4);
  }
}

}  // namespace


cairo_t* Painter::Impl::Begin(const Texture2D& target) {
  if (!loaded) {
    // Cairo has to finish its own writes before the buffer is changed by hand, and be told of the
    // change afterwards.
    cairo_surface_flush(surface);
    Load(target.pixels(), buffer);
    cairo_surface_mark_dirty(surface);
    loaded = true;
  }
  dirty = true;
  return cr;
}

void Painter::Flush() {
  // Without new drawing the picture is left alone, which also spares see-through pixels the
  // rounding of a pass through the buffer.
  if (!impl_->dirty) return;
  cairo_surface_flush(impl_->surface);
  Store(impl_->buffer, target_.pixels());
  impl_->dirty = false;
}

void Painter::Clear(Color c) {
  // Alpha is forced to 1 here so that the word needs no premultiplying.
  const Color32 v = Color32::From({c.r, c.g, c.b, 1});
  const std::uint32_t word =
      0xFF000000u | (std::uint32_t{v.r} << 16) | (std::uint32_t{v.g} << 8) | std::uint32_t{v.b};
  cairo_surface_flush(impl_->surface);
  std::fill(impl_->buffer.begin(), impl_->buffer.end(), word);
  cairo_surface_mark_dirty(impl_->surface);
  impl_->loaded = true;
  impl_->dirty = true;
  if (c.a < 1) {  // a see-through clear keeps its alpha
    cairo_t* cr = impl_->cr;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_reset_clip(cr);
    // SOURCE replaces the pixels, alpha included, where the default operator would blend c over
    // the opaque fill and leave it opaque.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    SetColor(cr, c);
    cairo_paint(cr);
    cairo_restore(cr);
  }
}

void Painter::SetClip(const Rect& clip) {
  cairo_t* cr = impl_->cr;
  cairo_matrix_t m;
  // The transform is kept by hand because cairo_save and cairo_restore would bring the old clip
  // back as well.
  cairo_get_matrix(cr, &m);
  cairo_identity_matrix(cr);
  cairo_reset_clip(cr);
  // Edges move outwards to whole pixels: x 10.4 with width 5.2 ends at 15.6 and gives a clip from
  // 10 to 16.
  const double x0 = std::floor(clip.x), y0 = std::floor(clip.y);
  cairo_rectangle(cr, x0, y0, std::max(0.0, std::ceil(clip.x + clip.width) - x0),
                  std::max(0.0, std::ceil(clip.y + clip.height) - y0));
  cairo_clip(cr);
  cairo_set_matrix(cr, &m);
}

void Painter::ClearClip() {
  cairo_reset_clip(impl_->cr);
}

void Painter::IntersectClip(const Rect& r) {
  cairo_rectangle(impl_->cr, r.x, r.y, std::max(0.0f, r.width), std::max(0.0f, r.height));
  cairo_clip(impl_->cr);
}

void Painter::Save() {
  cairo_save(impl_->cr);
}

void Painter::Restore() {
  // Needs a matching Save: an unmatched restore puts the Cairo context in a lasting error state,
  // after which it draws nothing.
  cairo_restore(impl_->cr);
  impl_->face = nullptr;  // the font may have come back with the rest
}

void Painter::Translate(Vector2 by) {
  cairo_translate(impl_->cr, by.x, by.y);
}

void Painter::Rotate(float radians) {
  cairo_rotate(impl_->cr, radians);
}

void Painter::Scale(Vector2 by) {
  // A singular matrix would also leave the context in that error state, so a zero factor becomes
  // 0.0001 and the shape shrinks to almost nothing.
  if (by.x == 0 || by.y == 0) by = {by.x == 0 ? 1e-4f : by.x, by.y == 0 ? 1e-4f : by.y};  // never singular
  cairo_scale(impl_->cr, by.x, by.y);
}

void Painter::ResetTransform() {
  cairo_identity_matrix(impl_->cr);
}

Vector2 Painter::ToPicture(Vector2 p) const {
  double x = p.x, y = p.y;
  cairo_user_to_device(impl_->cr, &x, &y);
  return {static_cast<float>(x), static_cast<float>(y)};
}

float Painter::PixelsPerUnit() const {
  double x = 0, y = 1;
  cairo_user_to_device_distance(impl_->cr, &x, &y);
  return static_cast<float>(std::hypot(x, y));
}

void Painter::FillRect(const Rect& r, const Paint& p) {
  if (Invisible(p) || r.width <= 0 || r.height <= 0) return;
  cairo_t* cr = impl_->Begin(target_);
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  if (m.xx == 1 && m.yy == 1 && m.xy == 0 && m.yx == 0) {
    // Boxes in picture pixels keep whole-pixel edges, as a screen's rectangles do.
    const double x0 = std::round(r.x + m.x0), y0 = std::round(r.y + m.y0);
    // Edges are rounded rather than sizes, so boxes that share an edge meet without gap or
    // overlap: 0.4 to 10.6 becomes 0 to 11, and a neighbour starting at 10.6 also starts at 11. A
    // sliver from 3.1 to 3.4 vanishes.
    const double x1 = std::round(r.x + r.width + m.x0), y1 = std::round(r.y + r.height + m.y0);
    if (x1 <= x0 || y1 <= y0) return;
    // The translation is taken off because Cairo adds it again to the path.
    cairo_rectangle(cr, x0 - m.x0, y0 - m.y0, x1 - x0, y1 - y0);
  } else {
    cairo_rectangle(cr, r.x, r.y, r.width, r.height);
  }
  SetSource(cr, p);
  cairo_fill(cr);
}

void Painter::FrameRect(const Rect& r, Color c, float t) {
  FillRect({r.x, r.y, r.width, t}, c);
  FillRect({r.x, r.y + r.height - t, r.width, t}, c);
  // The sides leave out the corners already covered by the top and bottom bars; painted twice, a
  // see-through colour would be denser there.
  FillRect({r.x, r.y + t, t, r.height - 2 * t}, c);
  FillRect({r.x + r.width - t, r.y + t, t, r.height - 2 * t}, c);
}

void Painter::FillRoundedRect(const Rect& r, float radius, const Paint& p) {
  if (Invisible(p) || r.width <= 0 || r.height <= 0) return;
  cairo_t* cr = impl_->Begin(target_);
  RoundedRectPath(cr, r, radius);
  SetSource(cr, p);
  cairo_fill(cr);
}

void Painter::StrokeRoundedRect(const Rect& r, float radius, Color c, float width) {
  if (c.a <= 0 || width <= 0 || r.width <= 0 || r.height <= 0) return;
  cairo_t* cr = impl_->Begin(target_);
  // The stroke stays inside the rectangle.
  const float h = width / 2;
  // Cairo centres a stroke on its path, so the path moves in by half the width: for a box 100 wide
  // and a width of 4 it runs from 2 to 98. The radius shrinks by 2 to keep the outer curve as
  // asked.
  RoundedRectPath(cr, {r.x + h, r.y + h, r.width - width, r.height - width}, radius - h);
  SetColor(cr, c);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void Painter::FillPolygon(std::span<const Vector2> points, const Paint& p) {
  if (Invisible(p) || points.size() < 3) return;
  cairo_t* cr = impl_->Begin(target_);
  cairo_move_to(cr, points[0].x, points[0].y);
  for (std::size_t i = 1; i < points.size(); ++i) cairo_line_to(cr, points[i].x, points[i].y);
  cairo_close_path(cr);
  SetSource(cr, p);
  cairo_fill(cr);
}

void Painter::StrokePolyline(std::span<const Vector2> points, Color c, float width, bool closed) {
  if (c.a <= 0 || width <= 0 || points.size() < 2) return;
  cairo_t* cr = impl_->Begin(target_);
  cairo_move_to(cr, points[0].x, points[0].y);
  for (std::size_t i = 1; i < points.size(); ++i) cairo_line_to(cr, points[i].x, points[i].y);
  if (closed) cairo_close_path(cr);
  SetColor(cr, c);
  cairo_set_line_width(cr, width);
  // Round caps reach half the width past both ends of an open line, and round joins keep sharp
  // angles from growing spikes.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void Painter::StrokeLine(Vector2 a, Vector2 b, Color c, float width) {
  const Vector2 points[] = {a, b};
  StrokePolyline(points, c, width);
}

void Painter::FillEllipse(Vector2 centre, Vector2 radii, const Paint& p) {
  if (Invisible(p) || radii.x <= 0 || radii.y <= 0) return;
  cairo_t* cr = impl_->Begin(target_);
  EllipsePath(cr, centre, radii);
  SetSource(cr, p);
  cairo_fill(cr);
}

void Painter::StrokeEllipse(Vector2 centre, Vector2 radii, Color c, float width) {
  if (c.a <= 0 || width <= 0 || radii.x <= 0 || radii.y <= 0) return;
  cairo_t* cr = impl_->Begin(target_);
  EllipsePath(cr, centre, radii);
  SetColor(cr, c);
  // The outline reaches half its width beyond the radii, unlike StrokeRoundedRect, which stays
  // inside its box.
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

char32_t Painter::NextCodePoint(std::string_view text, std::size_t& at) {
  // Read without a bounds check, so callers must make sure that at is inside the text.
  const auto lead = static_cast<unsigned char>(text[at++]);
  if (lead < 0x80) return lead;
  const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (extra < 0 || lead >= 0xF8) return 0xFFFD;
  // The mask leaves the lead byte's own bits. For E2 82 AC two bytes follow, so the mask is 0x0F
  // and c goes from 2 to 0x82 to 0x20AC, the euro sign.
  char32_t c = lead & (0x3F >> extra);
  for (int i = 0; i < extra; ++i) {
    // The byte that breaks the sequence is not consumed, so a cut-off character followed by the
    // letter A reads as U+FFFD and then A.
    if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) return 0xFFFD;
    c = (c << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
  }
  return c;
}

float Painter::Advance(char32_t c, float pixelSize, bool bold) {
  return UiFont::Get().Advance(c, bold) * pixelSize;
}

float Painter::MeasureText(std::string_view text, float pixelSize, bool bold) {
  float w = 0;
  for (std::size_t at = 0; at < text.size();) w += Advance(NextCodePoint(text, at), pixelSize, bold);
  return w;
}

void Painter::DrawGlyph(char32_t ch, float x, float y, float pixelSize, Color color, bool bold) {
  if (color.a <= 0 || pixelSize <= 0 || ch == ' ') return;
  cairo_t* cr = impl_->Begin(target_);
  SetColor(cr, color);
  UiFont& font = UiFont::Get();
  if (font.available()) {
    if (impl_->face != font.face(bold) || impl_->fontSize != pixelSize) {
      impl_->face = font.face(bold);
      impl_->fontSize = pixelSize;
      cairo_set_font_face(cr, impl_->face);
      cairo_set_font_size(cr, pixelSize * UiFont::kEmPerCell);
    }
    // Cairo places a glyph by its baseline, while y is the top of the cell.
    cairo_glyph_t glyph{font.GlyphIndex(ch, bold), x, y + pixelSize * UiFont::kBaselinePerCell};
    cairo_show_glyphs(cr, &glyph, 1);
    return;
  }
  // No font file: the built-in bitmap glyphs, cell by cell.
  const char bitmap = ch < 128 ? static_cast<char>(ch) : '?';
  const float scale = BitmapFont::Scale(pixelSize);
  // Bold widens each cell to the right: at scale 4 it is 6 wide.
  const float boldShift = bold ? std::max(1.0f, scale / 2) : 0;
  for (int gy = 0; gy < BitmapFont::kGlyphHeight; ++gy)
    for (int gx = 0; gx < BitmapFont::kGlyphWidth; ++gx)
      if (BitmapFont::Covers(bitmap, gx, gy))
        cairo_rectangle(cr, x + gx * scale, y + gy * scale, scale + boldShift, scale);
  // All cells are filled as one path, so where bold cells overlap a see-through colour is still
  // laid down only once.
  cairo_fill(cr);
}

float Painter::DrawText(std::string_view text, float x, float y, float pixelSize, Color c, bool bold) {
  float pen = x;
  for (std::size_t at = 0; at < text.size();) {
    const char32_t ch = NextCodePoint(text, at);
    DrawGlyph(ch, pen, y, pixelSize, c, bold);
    // The pen moves by the same advances that MeasureText adds up, so measured and drawn widths
    // agree; spaces count although DrawGlyph skips them.
    pen += Advance(ch, pixelSize, bold);
  }
  return pen - x;
}
