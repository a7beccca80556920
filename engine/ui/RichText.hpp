#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"

// Text with tags: <color=#RRGGBB>, <color=#RRGGBBAA> or <color=name> ... </color>, <b> ... </b>,
// <size=N> (pixels) or <size=N%> ... </size>, and <sprite=N> for an inline icon by number.
// "&lt;", "&gt;" and "&amp;" stand for the characters themselves. Anything else between angle
// brackets is shown as it stands.
namespace RichText {

struct Run {
  std::string text;  // empty for a sprite
  Color color;
  bool bold = false;
  float size = 0;
  int sprite = -1;
};

std::vector<Run> Parse(std::string_view text, Color baseColor, float baseSize, bool baseBold = false);
// The characters a reader sees, without tags (an inline sprite is not a character).
std::string Plain(std::string_view text);
// Makes text from a player (names, chat) safe to put into rich text: it shows as typed and
// can never open a tag.
std::string Escape(std::string_view playerText);
// A colour by name ("red", "green", "yellow", ...) or "#RRGGBB[AA]"; false when unknown.
bool ParseColor(std::string_view text, Color& out);

}  // namespace RichText
