#pragma once

// The size of the screen in pixels. The UI canvas and the cameras work in these pixels, with the
// origin at the bottom-left and y up; the desktop window scales the picture to its own size.
class Screen {
 public:
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;

  static int width() { return width_; }
  static int height() { return height_; }
  static void SetResolution(int w, int h) {
    width_ = w > 0 ? w : kDefaultWidth;
    height_ = h > 0 ? h : kDefaultHeight;
  }

 private:
  static inline int width_ = kDefaultWidth;
  static inline int height_ = kDefaultHeight;
};
