#pragma once
#include <functional>
#include <string>

#include "engine/core/Math.hpp"

class Behaviour;
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Text;
class Transform;

// The pieces the main screen's pages are built of.
namespace game::MainScreenScene::PageParts {

// A centred white label that takes no touch.
Text& Label(Transform& parent, const std::string& name, std::string text, Vector2 at, Vector2 size = {300, 36},
            float fontSize = 22);
// A picture that takes no touch.
Image& Picture(Transform& parent, const std::string& name, Color color, Vector2 at, Vector2 size);
// A button whose click runs onClick while owner lives.
Button& AddButton(Transform& parent, const std::string& name, const std::string& text, Vector2 at, Behaviour& owner,
                  std::function<void()> onClick, Vector2 size = {200, 56});
// The panel's group, made invisible and untouchable until the panel stack shows it.
CanvasGroup& Hidden(GameObject& panel);

}  // namespace game::MainScreenScene::PageParts
