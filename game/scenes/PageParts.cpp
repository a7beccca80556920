#include "game/scenes/PageParts.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuilder.hpp"

namespace game::MainScreenScene::PageParts {

Text& Label(Transform& parent, const std::string& name, std::string text, Vector2 at, Vector2 size, float fontSize) {
  Text& label = UiBuilder::AddText(parent, name, std::move(text), at, size, fontSize);
  label.align = Text::Align::Center;
  label.color = Color::White();
  label.raycastTarget = false;
  return label;
}

Image& Picture(Transform& parent, const std::string& name, Color color, Vector2 at, Vector2 size) {
  Image& image = UiBuilder::AddImage(parent, name, color, at, size);
  image.raycastTarget = false;
  return image;
}

Button& AddButton(Transform& parent, const std::string& name, const std::string& text, Vector2 at, Behaviour& owner,
                  std::function<void()> onClick, Vector2 size) {
  Button& button = UiBuilder::AddButton(parent, name, text, at, size);
  button.onClick.AddListener(owner, std::move(onClick));
  return button;
}

CanvasGroup& Hidden(GameObject& panel) {
  CanvasGroup& group =
      panel.GetComponent<CanvasGroup>() ? *panel.GetComponent<CanvasGroup>() : panel.AddComponent<CanvasGroup>();
  group.alpha = 0;
  group.blocksRaycasts = false;
  return group;
}

}  // namespace game::MainScreenScene::PageParts
