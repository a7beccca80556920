#pragma once
// The pieces the main screen's pages are built of: one look for every page's labels, pictures,
// buttons and hidden panels.
#include <functional>
#include <string>

#include "engine/core/Math.hpp"

class Button;
class CanvasGroup;
class GameObject;
class Image;
class Object;
class Text;
class Transform;

namespace game::PageParts {

inline const Color kPageColor{0.1f, 0.12f, 0.16f, 1};
inline const Color kPopupColor{0, 0, 0, 0.75f};
inline const Color kMarkColor{1, 0.85f, 0.2f, 1};
inline const Color kDotColor{0.9f, 0.15f, 0.15f, 1};

// White centred text that lets touches through.
Text& Label(Transform& parent, const std::string& name, std::string text, Vector2 at, Vector2 size = {300, 36},
            float fontSize = 22);
// A picture that lets touches through.
Image& Picture(Transform& parent, const std::string& name, Color color, Vector2 at, Vector2 size);
// A button whose click runs onClick for as long as owner lives.
Button& AddButton(Transform& parent, const std::string& name, const std::string& text, Vector2 at, const Object& owner,
                  std::function<void()> onClick, Vector2 size = {200, 56});
// The panel's group (added when it has none), transparent and letting touches through.
CanvasGroup& Hidden(GameObject& panel);

}  // namespace game::PageParts
