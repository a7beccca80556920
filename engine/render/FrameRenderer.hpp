#pragma once

class Camera;
class Engine;
class Texture2D;
class Text;
class Painter;
struct Rect;

// The software canvas: what the screen shows, drawn into a picture. The world goes first, each
// enabled renderer of an active object as a box of its colour (its hit flash mixed in) with its
// label, lowest sorting order first; then the UI, canvas by canvas in draw order, in the
// built-in font. Screen pixels are scaled to the picture's size.
namespace FrameRenderer {

// The world as the camera sees it (background included), at the picture's size.
void DrawWorld(Camera& camera, Texture2D& target);
// The UI over what the picture already holds.
void DrawUi(const Engine& engine, Texture2D& target);
// A whole frame: the main camera's world (or a dark background when there is no camera) and the UI.
void DrawFrame(const Engine& engine, Texture2D& target);
// A text laid out in a screen rectangle given in the picture's pixels (top-left origin).
void DrawText(Painter& painter, const Text& text, const Rect& box, float pixelScale);
// The height the text takes when wrapped at this width, in canvas pixels (what sizes a box to it).
float PreferredHeight(const Text& text, float width);

}  // namespace FrameRenderer
