#pragma once
#include <string>

#include "engine/core/Math.hpp"

class Engine;
class GameObject;
class Transform;
class RectTransform;
class Button;
class Image;
class InputField;
class RecyclingList;
class ScrollRect;
class Slider;
class Text;
class Toggle;

// Builds UI elements in code, as scenes and tests need them: each call makes a child object
// with its rect transform placed at an anchored position and size (anchors and pivot centred
// unless stretched).
namespace UiBuilder {

// A root canvas covering the screen.
GameObject& Canvas(Engine& engine, std::string name = "Canvas", int sortingOrder = 0);
GameObject& Element(Transform& parent, std::string name, Vector2 position = {}, Vector2 size = {100, 100});
// A panel that fills its parent: an image (raycast target) with a canvas group.
GameObject& Panel(Transform& parent, std::string name, Color color = {0, 0, 0, 0.6f});
Image& AddImage(Transform& parent, std::string name, Color color, Vector2 position, Vector2 size);
Text& AddText(Transform& parent, std::string name, std::string text, Vector2 position, Vector2 size,
              float fontSize = 16);
// A button with an image and a child text "Text".
Button& AddButton(Transform& parent, std::string name, std::string label, Vector2 position,
                  Vector2 size = {160, 48});
// A box with a check mark "Checkmark" and a label "Label".
Toggle& AddToggle(Transform& parent, std::string name, std::string label, Vector2 position,
                  Vector2 size = {160, 32});
// A bar with "Fill Area/Fill" and "Handle".
Slider& AddSlider(Transform& parent, std::string name, Vector2 position, Vector2 size = {200, 24});
// A field with "Placeholder" and "Text" children.
InputField& AddInputField(Transform& parent, std::string name, Vector2 position, Vector2 size = {240, 40},
                          std::string placeholder = "");
// A scroll view: "Viewport" (masked) holding "Content".
ScrollRect& AddScrollView(Transform& parent, std::string name, Vector2 position, Vector2 size,
                          bool vertical = true);
// A scroll view with a recycling list beside its scroll rect.
RecyclingList& AddRecyclingList(Transform& parent, std::string name, Vector2 position, Vector2 size,
                                bool vertical = true);

}  // namespace UiBuilder
