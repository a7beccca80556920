#pragma once
#include <string>

#include "engine/core/Math.hpp"

class CanvasGroup;
class GameObject;
class Image;
class Text;
class Transform;

// Pieces the main screen's pages are built from.
namespace game::MainScreenScene::PageParts {

// A white, centred label.
Text& Label(Transform& parent, const std::string& name, std::string text, Vector2 at, Vector2 size = {300, 36},
            float fontSize = 24);
// A picture that lets touches through.
Image& Picture(Transform& parent, const std::string& name, Vector2 at, Vector2 size, Color color = Color::White());
// The panel's group, hidden and letting touches through until the panel stack shows it.
CanvasGroup& Hidden(GameObject& panel);

}  // namespace game::MainScreenScene::PageParts
