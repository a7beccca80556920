#pragma once
#include <string>

#include "engine/ui/Graphic.hpp"

// A text in its element's rectangle, in the built-in font. Rich text (colour, bold, size and
// inline sprite tags) is on by default; text from a player goes through RichText::Escape first.
class Text : public Graphic {
 public:
  enum class Align { Left, Center, Right };
  enum class VAlign { Top, Middle, Bottom };

  Text() { raycastTarget = false; }

  std::string text;
  float fontSize = 16;  // pixels per line
  bool bold = false;
  bool richText = true;
  bool wrap = true;
  Align align = Align::Left;
  VAlign verticalAlign = VAlign::Middle;
  // Characters shown, for typed-out texts; -1 shows all.
  int maxVisibleCharacters = -1;

  // What the reader sees, without tags.
  std::string parsedText() const;
};
