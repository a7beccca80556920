#pragma once
#include <functional>

#include "engine/render/Texture2D.hpp"

// A full-screen material of the software canvas: how each pixel of a camera's picture is shaded
// on its way to the screen. An empty material passes the picture unchanged.
struct ImageMaterial {
  std::function<Color32(Color32)> shade;

  explicit operator bool() const { return static_cast<bool>(shade); }
  // Copies source into target through the material (the two may be the same picture).
  void Blit(const Texture2D& source, Texture2D& target) const;
};
