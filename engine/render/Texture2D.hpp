#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.hpp"

struct Color32 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Color32&) const = default;
  static Color32 From(Color c);
  Color ToColor() const;
};

// An RGBA8 picture, row 0 at the top (the order PNG and the window use).
class Texture2D {
 public:
  Texture2D() = default;
  Texture2D(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }
  void Resize(int width, int height);

  Color32 GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color32 c);
  void Fill(Color32 c);
  // Copies an area of another picture here, clipped to both (like reading back a render target).
  void ReadPixels(const Texture2D& source, int srcX, int srcY, int w, int h, int destX = 0, int destY = 0);
  // How many different colours the picture holds, up to limit (a blank picture has one).
  int CountColors(int limit = 16) const;

  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  std::vector<std::uint8_t>& pixels() { return pixels_; }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> pixels_;
};
