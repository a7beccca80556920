/*
 * Small shared builders: each one creates or adjusts a single element and returns a reference to
 * it, so the caller can keep a handle or change it further.
 */
#include "game/scenes/PageParts.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuilder.hpp"

namespace game::MainScreenScene::PageParts {

Text& Label(Transform& parent, const std::string& name, std::string text, Vector2 at, Vector2 size, float fontSize) {
  Text& label = UiBuilder::AddText(parent, name, std::move(text), at, size, fontSize);
  label.align = Text::Align::Center;
  label.color = Color::White();
  return label;
}

Image& Picture(Transform& parent, const std::string& name, Vector2 at, Vector2 size, Color color) {
  Image& image = UiBuilder::AddImage(parent, name, color, at, size);
  image.raycastTarget = false;
  return image;
}

// The panel must already have a CanvasGroup, since the pointer is not checked; interactable keeps
// its value.
CanvasGroup& Hidden(GameObject& panel) {
  CanvasGroup& group = *panel.GetComponent<CanvasGroup>();
  group.alpha = 0;
  group.blocksRaycasts = false;
  return group;
}

}  // namespace game::MainScreenScene::PageParts
