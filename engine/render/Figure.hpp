#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"

// A colour of a figure part: fixed, or the renderer's own colour (the kind's, a theme's tint)
// darkened or lightened, so one figure serves every colour of a kind.
struct FigureColor {
  Color color = Color::White();
  bool fromRenderer = false;
  float shade = 0;  // with fromRenderer: -1 black .. 0 as is .. +1 white
  Color Resolve(Color rendererColor) const;
};

// How a part is filled: a colour, or a gradient between two in the part's coordinates.
struct FigureFill {
  enum class Kind { None, Solid, Linear, Radial };
  Kind kind = Kind::None;
  FigureColor from, to;
  Vector2 start, end;  // linear ends, or the radial centre (start)
  float radius = 0;
};

// What the animation does to a part. Parts move about the bone they are fixed to.
enum class FigureMotion {
  None,
  Swing,   // swings back and forth while walking (legs, arms), by phase
  Recoil,  // kicks back when attacking (guns, fists)
  Spin,    // turns all the time (wheels, saws, rotors)
  Pulse,   // grows and shrinks (cores, eyes, glows)
};

struct FigurePart {
  enum class Shape { Polygon, Circle, RoundedRect, Stroke, Label };
  Shape shape = Shape::Polygon;
  std::string bone;             // empty: the figure's origin
  std::vector<Vector2> points;  // polygon and stroke, from the bone, y up, world units
  Vector2 centre;               // circle (an ellipse with two radii); label: its centre
  float textHeight = 0;         // label: the renderer's label text, this tall, upright
  Vector2 radii;
  Rect rect;                    // rounded rect: x, y of its lower-left corner, from the bone
  float cornerRadius = 0;
  FigureFill fill;
  FigureColor line;             // outline (strokes: the line itself)
  float lineWidth = 0;
  bool closed = false;          // a stroke that comes back to its start
  FigureMotion motion = FigureMotion::None;
  float amount = 0;             // degrees for swing and spin (per second), units for recoil, ratio for pulse
  float phase = 0;              // 0..1 of the cycle
  // 0 stays in the world; towards 1 it follows the camera (far layers of a background).
  float parallax = 0;
};

// The drawing of one kind, fixed to the bones of its skeleton (format in assets/figures/README.md).
struct Figure {
  std::string name;
  std::vector<std::string> names;  // the renderers it draws: object, skeleton or label names
  Vector2 box;                     // the renderer size it was drawn for; 0: drawn at its size
  std::vector<FigurePart> parts;   // back to front

  // Reads a document; bad parts are logged and left out. Null when nothing is left.
  static std::shared_ptr<const Figure> Parse(std::string_view jsonText, std::string name);
};
