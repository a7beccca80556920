#pragma once
#include <memory>
#include <span>
#include <string_view>

#include "engine/core/Math.hpp"

class Texture2D;

// How a shape is filled: one colour, or a gradient between two colours along a line (linear) or
// out from a centre (radial), in the painter's current coordinates.
struct Paint {
  enum class Kind { Solid, Linear, Radial };
  Kind kind = Kind::Solid;
  Color from = Color::White();
  Color to = Color::White();
  Vector2 start;  // linear: where `from` is; radial: the centre
  Vector2 end;    // linear: where `to` is
  float radius = 0;  // radial: where `to` is reached

  Paint() = default;
  Paint(Color c) : from(c), to(c) {}  // NOLINT: a colour is a solid paint
  static Paint Linear(Color from, Color to, Vector2 start, Vector2 end) {
    Paint p(from);
    p.kind = Kind::Linear;
    p.to = to;
    p.start = start;
    p.end = end;
    return p;
  }
  static Paint Radial(Color from, Color to, Vector2 centre, float radius) {
    Paint p(from);
    p.kind = Kind::Radial;
    p.to = to;
    p.start = centre;
    p.radius = radius;
    return p;
  }
  // Every colour scaled (a fade, a tint).
  Paint Tinted(Color tint) const;
  // Every colour mixed towards c by t (the hit flash).
  Paint Mixed(Color c, float t) const;
};

// Drawing on a picture (origin top-left, y down), anti-aliased, blended by alpha and held inside
// a clip rectangle. It draws through a vector library into a buffer of its own and writes the
// picture's pixels when flushed or destroyed; coordinates pass through a transform stack.
class Painter {
 public:
  explicit Painter(Texture2D& target);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  // Writes what was drawn into the picture now (the painter stays usable).
  void Flush();
  // The whole picture one colour, clip and transform aside.
  void Clear(Color c);

  // In picture pixels, whatever the transform.
  void SetClip(const Rect& clip);
  void ClearClip();
  // Narrows the clip to its overlap with r, given in the current coordinates.
  void IntersectClip(const Rect& r);

  // The transform stack: Save keeps the transform (and clip) that Restore brings back.
  void Save();
  void Restore();
  void Translate(Vector2 by);
  void Rotate(float radians);
  void Scale(Vector2 by);
  void ResetTransform();
  // Where a point of the current coordinates lands on the picture, and how many picture pixels
  // one unit of them is tall.
  Vector2 ToPicture(Vector2 p) const;
  float PixelsPerUnit() const;

  void FillRect(const Rect& r, const Paint& p);
  void FrameRect(const Rect& r, Color c, float thickness = 1);
  void FillRoundedRect(const Rect& r, float radius, const Paint& p);
  void StrokeRoundedRect(const Rect& r, float radius, Color c, float width);
  void FillPolygon(std::span<const Vector2> points, const Paint& p);
  void StrokePolyline(std::span<const Vector2> points, Color c, float width, bool closed = false);
  void FillEllipse(Vector2 centre, Vector2 radii, const Paint& p);
  void StrokeEllipse(Vector2 centre, Vector2 radii, Color c, float width);
  void FillCircle(Vector2 centre, float radius, const Paint& p) { FillEllipse(centre, {radius, radius}, p); }
  void StrokeLine(Vector2 a, Vector2 b, Color c, float width);

  // One line of text from (x, y), the top-left of a cell pixelSize tall; returns its width.
  float DrawText(std::string_view text, float x, float y, float pixelSize, Color c, bool bold = false);
  void DrawGlyph(char32_t c, float x, float y, float pixelSize, Color color, bool bold);
  // How far a character or a line moves the pen at this size.
  static float Advance(char32_t c, float pixelSize, bool bold = false);
  // The UTF-8 character at `at`, moving `at` past it (a broken sequence reads as U+FFFD).
  static char32_t NextCodePoint(std::string_view text, std::size_t& at);
  static float MeasureText(std::string_view text, float pixelSize, bool bold = false);

  Texture2D& target() { return target_; }

 private:
  struct Impl;
  Texture2D& target_;
  std::unique_ptr<Impl> impl_;
};
