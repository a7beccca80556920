#pragma once
#include <string_view>

#include "engine/core/Math.hpp"

class Painter;

// The game's small pictures drawn as vectors in a square: the currencies, stars, the stats and
// the mecha kinds, so a number beside one reads at a glance.
namespace IconPainter {

enum class Icon { None, Gem, Gold, NanoChip, Attack, Health, Star, Special, StarLocked, Mecha };

// The inline icon of a text's <sprite=N> tag.
Icon ForInlineSprite(int index);
// The icon an image shows by its sprite or object name; None when it has none.
Icon ForImage(std::string_view sprite, std::string_view objectName);

// Draws the icon in the box (picture pixels); kind picks the mecha's colour (1 to 6).
void Draw(Painter& painter, Icon icon, const Rect& box, float alpha, int kind = 0);

}  // namespace IconPainter
