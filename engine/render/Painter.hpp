#pragma once
#include <string_view>

#include "engine/core/Math.hpp"

class Texture2D;

// Drawing on a picture in its own pixels (origin top-left, y down), blended by alpha and held
// inside a clip rectangle.
class Painter {
 public:
  explicit Painter(Texture2D& target);

  void SetClip(const Rect& clip);
  void ClearClip();
  void FillRect(const Rect& r, Color c);
  void FrameRect(const Rect& r, Color c, float thickness = 1);
  // One line of text from (x, y), the top-left of its cell; returns the width drawn.
  float DrawText(std::string_view text, float x, float y, float pixelSize, Color c, bool bold = false);
  void DrawGlyph(char c, float x, float y, float pixelSize, Color color, bool bold);

  Texture2D& target() { return target_; }

 private:
  void Blend(int x, int y, Color c);
  Texture2D& target_;
  int clipX0_, clipY0_, clipX1_, clipY1_;
};
