/*
 * Keeps a picture as one array of bytes, four to a pixel and row after row, so pixel (x, y) starts
 * at byte (y * width + x) * 4. Access by coordinates is checked against the size first: reads
 * outside give transparent black and writes outside do nothing.
 */
#include "engine/render/Texture2D.hpp"

#include <algorithm>
#include <cstring>

namespace {
// Clamping comes first because a float beyond the byte's range has no defined conversion. Adding
// 0.5 rounds to nearest: 0.5 becomes 127.5, then 128.
std::uint8_t ToByte(float v) {
  return static_cast<std::uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f);
}
}  // namespace

Color32 Color32::From(Color c) {
  return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

Color Color32::ToColor() const {
  return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

Texture2D::Texture2D(int width, int height) {
  Resize(width, height);
}

void Texture2D::Resize(int width, int height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  // The cast widens the product before it can overflow an int. Old content is not kept: each byte
  // becomes 0.
  pixels_.assign(static_cast<std::size_t>(width_) * height_ * 4, 0);
}

Color32 Texture2D::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void Texture2D::SetPixel(int x, int y, Color32 c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}

void Texture2D::Fill(Color32 c) {
  for (std::size_t i = 0; i < pixels_.size(); i += 4) {
    pixels_[i] = c.r;
    pixels_[i + 1] = c.g;
    pixels_[i + 2] = c.b;
    pixels_[i + 3] = c.a;
  }
}

void Texture2D::ReadPixels(const Texture2D& source, int srcX, int srcY, int w, int h, int destX, int destY) {
  for (int row = 0; row < h; ++row) {
    const int sy = srcY + row, dy = destY + row;
    if (sy < 0 || sy >= source.height_ || dy < 0 || dy >= height_) continue;
    for (int col = 0; col < w; ++col) {
      const int sx = srcX + col, dx = destX + col;
      // Skipped pixels do not shift the rest: with srcX -2 and destX 0, columns 0 and 1 stay
      // untouched and source column 0 lands in column 2.
      if (sx < 0 || sx >= source.width_ || dx < 0 || dx >= width_) continue;
      std::memcpy(&pixels_[(static_cast<std::size_t>(dy) * width_ + dx) * 4],
                  &source.pixels_[(static_cast<std::size_t>(sy) * source.width_ + sx) * 4], 4);
    }
  }
}

int Texture2D::CountColors(int limit) const {
  std::vector<std::uint32_t> seen;
  for (std::size_t i = 0; i < pixels_.size(); i += 4) {
    std::uint32_t v;
    std::memcpy(&v, &pixels_[i], 4);
    if (std::find(seen.begin(), seen.end(), v) != seen.end()) continue;
    seen.push_back(v);
    if (static_cast<int>(seen.size()) >= limit) break;
  }
  return static_cast<int>(seen.size());
}
