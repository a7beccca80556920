#pragma once
#include "engine/core/Math.hpp"

class Painter;
class Renderer;
struct Figure;

// Draws a renderer's figure in the world: at its object's place, turn, scale and flip, each part
// at its bone, moved by what the object's skeleton plays (walking, attacking, being hit, dying,
// a boss's phase), tinted by the renderer's colour and filled by its hit flash.
namespace FigurePainter {

// The painter's transform must take world units (y up) to picture pixels; viewCentre is where
// the camera looks (background layers follow it).
void Draw(Painter& painter, const Figure& figure, Renderer& renderer, double time, Vector2 viewCentre);

}  // namespace FigurePainter
