#pragma once
#include <string>

#include "engine/ui/Graphic.hpp"

// A picture: there is no art, so it draws as its colour; the sprite id names what it would show
// (the game's sprite tables hand these out). A filled image shows only fillAmount (0 to 1) of
// its rectangle, for bars and cooldown wipes.
class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical };

  std::string sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  // 0 fills from the left (or bottom), 1 from the right (or top).
  int fillOrigin = 0;
  float fillAmount = 1;
};
