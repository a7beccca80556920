#include "engine/render/Painter.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/BitmapFont.hpp"
#include "engine/render/Texture2D.hpp"

Painter::Painter(Texture2D& target) : target_(target) {
  ClearClip();
}

void Painter::ClearClip() {
  clipX0_ = 0;
  clipY0_ = 0;
  clipX1_ = target_.width();
  clipY1_ = target_.height();
}

void Painter::SetClip(const Rect& clip) {
  clipX0_ = std::max(0, static_cast<int>(std::floor(clip.x)));
  clipY0_ = std::max(0, static_cast<int>(std::floor(clip.y)));
  clipX1_ = std::min(target_.width(), static_cast<int>(std::ceil(clip.x + clip.width)));
  clipY1_ = std::min(target_.height(), static_cast<int>(std::ceil(clip.y + clip.height)));
}

void Painter::Blend(int x, int y, Color c) {
  if (x < clipX0_ || y < clipY0_ || x >= clipX1_ || y >= clipY1_) return;
  std::uint8_t* p = &target_.pixels()[(static_cast<std::size_t>(y) * target_.width() + x) * 4];
  const float a = Mathf::Clamp01(c.a);
  if (a >= 1) {
    const Color32 v = Color32::From(c);
    p[0] = v.r;
    p[1] = v.g;
    p[2] = v.b;
    p[3] = 255;
    return;
  }
  if (a <= 0) return;
  auto mix = [a](std::uint8_t dst, float src) {
    return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(src) * 255.0f * a + dst * (1 - a)));
  };
  p[0] = mix(p[0], c.r);
  p[1] = mix(p[1], c.g);
  p[2] = mix(p[2], c.b);
  p[3] = static_cast<std::uint8_t>(std::lround(255.0f * a + p[3] * (1 - a)));
}

void Painter::FillRect(const Rect& r, Color c) {
  if (c.a <= 0 || r.width <= 0 || r.height <= 0) return;
  const int x0 = std::max(clipX0_, static_cast<int>(std::lround(r.x)));
  const int y0 = std::max(clipY0_, static_cast<int>(std::lround(r.y)));
  const int x1 = std::min(clipX1_, static_cast<int>(std::lround(r.x + r.width)));
  const int y1 = std::min(clipY1_, static_cast<int>(std::lround(r.y + r.height)));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) Blend(x, y, c);
}

void Painter::FrameRect(const Rect& r, Color c, float t) {
  FillRect({r.x, r.y, r.width, t}, c);
  FillRect({r.x, r.y + r.height - t, r.width, t}, c);
  FillRect({r.x, r.y + t, t, r.height - 2 * t}, c);
  FillRect({r.x + r.width - t, r.y + t, t, r.height - 2 * t}, c);
}

void Painter::DrawGlyph(char ch, float x, float y, float pixelSize, Color color, bool bold) {
  const float scale = BitmapFont::Scale(pixelSize);
  if (scale <= 0) return;
  const int w = static_cast<int>(std::ceil(BitmapFont::kGlyphWidth * scale));
  const int h = static_cast<int>(std::ceil(BitmapFont::kGlyphHeight * scale));
  const int ox = static_cast<int>(std::lround(x)), oy = static_cast<int>(std::lround(y));
  const int boldShift = bold ? std::max(1, static_cast<int>(scale / 2)) : 0;
  for (int py = 0; py < h; ++py) {
    const int gy = static_cast<int>(py / scale);
    for (int px = 0; px < w + boldShift; ++px) {
      const bool on = BitmapFont::Covers(ch, static_cast<int>(px / scale), gy) ||
                      (boldShift && px >= boldShift &&
                       BitmapFont::Covers(ch, static_cast<int>((px - boldShift) / scale), gy));
      if (on) Blend(ox + px, oy + py, color);
    }
  }
}

float Painter::DrawText(std::string_view text, float x, float y, float pixelSize, Color c, bool bold) {
  const float advance = BitmapFont::Advance(pixelSize);
  float at = x;
  for (char ch : text) {
    if (ch != ' ') DrawGlyph(ch, at, y, pixelSize, c, bold);
    at += advance;
  }
  return at - x;
}
