/*
 * Builds ready-made interface elements from game objects and components. Nearly everything goes
 * through Element, which creates a child with a RectTransform; the other functions add graphics,
 * child parts and the control itself. Controls are linked to their parts through handles after
 * those parts exist, and the initial visuals are set last. The functions return references to what
 * they made, so callers can adjust it further.
 */
#include "engine/ui/UiBuilder.hpp"

#include "engine/core/Engine.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/RecyclingList.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"

namespace UiBuilder {

GameObject& Canvas(Engine& engine, std::string name, int sortingOrder) {
  GameObject& object = engine.CreateGameObject(std::move(name));
  object.AddComponent<RectTransform>().Stretch();
  // The leading :: picks the component class; inside this namespace plain Canvas names this
  // function.
  object.AddComponent<::Canvas>().sortingOrder = sortingOrder;
  return object;
}

GameObject& Element(Transform& parent, std::string name, Vector2 position, Vector2 size) {
  GameObject& object = parent.gameObject().engine().CreateGameObject(std::move(name), &parent);
  RectTransform& rt = object.AddComponent<RectTransform>();
  rt.SetSizeDelta(size);
  rt.SetAnchoredPosition(position);
  return object;
}

GameObject& Panel(Transform& parent, std::string name, Color color) {
  GameObject& object = Element(parent, std::move(name));
  object.GetComponent<RectTransform>()->Stretch();
  object.AddComponent<Image>().color = color;
  // The group lets a whole panel be shut off at once, since Selectable checks the groups before a
  // control takes input.
  object.AddComponent<CanvasGroup>();
  return object;
}

Image& AddImage(Transform& parent, std::string name, Color color, Vector2 position, Vector2 size) {
  Image& image = Element(parent, std::move(name), position, size).AddComponent<Image>();
  image.color = color;
  return image;
}

Text& AddText(Transform& parent, std::string name, std::string text, Vector2 position, Vector2 size,
              float fontSize) {
  Text& t = Element(parent, std::move(name), position, size).AddComponent<Text>();
  t.text = std::move(text);
  t.fontSize = fontSize;
  t.color = Color::Black();
  return t;
}

namespace {
// Fills the parent with centred text, for button labels and input fields. Text turns raycastTarget
// off in its constructor, so the label does not catch the press meant for its parent.
Text& FillText(Transform& parent, std::string name, std::string text, float fontSize) {
  GameObject& object = Element(parent, std::move(name));
  object.GetComponent<RectTransform>()->Stretch();
  Text& t = object.AddComponent<Text>();
  t.text = std::move(text);
  t.fontSize = fontSize;
  t.color = Color::Black();
  t.align = Text::Align::Center;
  return t;
}
}  // namespace

Button& AddButton(Transform& parent, std::string name, std::string label, Vector2 position, Vector2 size) {
  GameObject& object = Element(parent, std::move(name), position, size);
  object.AddComponent<Image>().color = {0.92f, 0.92f, 0.95f, 1};
  Button& button = object.AddComponent<Button>();
  FillText(object.transform(), "Text", std::move(label), 16);
  return button;
}

Toggle& AddToggle(Transform& parent, std::string name, std::string label, Vector2 position, Vector2 size) {
  GameObject& object = Element(parent, std::move(name), position, size);
  object.AddComponent<Image>().color = {1, 1, 1, 0.01f};  // the whole row takes the tap
  // The box is a square as high as the row. Anchor and pivot at its left middle keep it flush with
  // the row's left edge whatever the width.
  Image& box = AddImage(object.transform(), "Background", {0.9f, 0.9f, 0.9f, 1}, {0, 0}, {size.y, size.y});
  RectTransform* boxRect = box.rectTransform();
  boxRect->SetAnchors({0, 0.5f}, {0, 0.5f});
  boxRect->SetPivot({0, 0.5f});
  boxRect->SetAnchoredPosition({0, 0});
  Image& mark =
      AddImage(box.transform(), "Checkmark", {0.1f, 0.6f, 0.2f, 1}, {0, 0}, {size.y * 0.6f, size.y * 0.6f});
  mark.raycastTarget = false;
  // In a 200 by 40 row the box takes 40 and the gap 4, which leaves 156 for the label.
  Text& text = AddText(object.transform(), "Label", std::move(label), {size.y / 2 + 4, 0},
                       {size.x - size.y - 4, size.y});
  text.color = Color::White();
  Toggle& toggle = object.AddComponent<Toggle>();
  toggle.graphic = Handle<Graphic>(&mark);
  // Toggle::Awake sets the mark too, but if it ran during AddComponent the graphic was not linked
  // yet, so the state is applied again here.
  mark.SetEnabled(toggle.isOn());
  return toggle;
}

Slider& AddSlider(Transform& parent, std::string name, Vector2 position, Vector2 size) {
  GameObject& object = Element(parent, std::move(name), position, size);
  object.AddComponent<Image>().color = {0.3f, 0.3f, 0.3f, 1};
  GameObject& area = Element(object.transform(), "Fill Area");
  area.GetComponent<RectTransform>()->Stretch();
  GameObject& fill = Element(area.transform(), "Fill");
  Image& fillImage = fill.AddComponent<Image>();
  fillImage.color = {0.3f, 0.8f, 0.3f, 1};
  fillImage.raycastTarget = false;
  Image& handle = AddImage(object.transform(), "Handle", Color::White(), {0, 0}, {size.y, size.y});
  handle.raycastTarget = false;
  Slider& slider = object.AddComponent<Slider>();
  slider.fillRect = Handle<RectTransform>(fill.GetComponent<RectTransform>());
  slider.handleRect = Handle<RectTransform>(handle.rectTransform());
  // Passing the current value changes nothing, yet Set still redraws, and no listener is called.
  // This has to follow the two rect assignments.
  slider.SetValueWithoutNotify(slider.value());  // lays out fill and handle
  return slider;
}

InputField& AddInputField(Transform& parent, std::string name, Vector2 position, Vector2 size,
                          std::string placeholder) {
  GameObject& object = Element(parent, std::move(name), position, size);
  object.AddComponent<Image>().color = Color::White();
  Text& hint = FillText(object.transform(), "Placeholder", std::move(placeholder), 16);
  hint.color = {0.5f, 0.5f, 0.5f, 1};
  // FillText centres its text, so both the hint and the typed text are set back to the left and
  // line up.
  hint.align = Text::Align::Left;
  Text& text = FillText(object.transform(), "Text", "", 16);
  text.align = Text::Align::Left;
  InputField& field = object.AddComponent<InputField>();
  field.textComponent = Handle<Text>(&text);
  field.placeholder = Handle<Graphic>(&hint);
  field.SetText("");
  return field;
}

ScrollRect& AddScrollView(Transform& parent, std::string name, Vector2 position, Vector2 size,
                          bool vertical) {
  GameObject& object = Element(parent, std::move(name), position, size);
  object.AddComponent<Image>().color = {0, 0, 0, 0.3f};
  GameObject& viewport = Element(object.transform(), "Viewport");
  viewport.GetComponent<RectTransform>()->Stretch();
  viewport.AddComponent<RectMask2D>();
  GameObject& content = Element(viewport.transform(), "Content");
  RectTransform* c = content.GetComponent<RectTransform>();
  // With the pivot at the top-left corner, content that gets longer grows down or to the right
  // while its start stays put.
  c->SetPivot({0, 1});
  // Pins the content to the start edge and stretches it across the other axis, so its length along
  // the scroll direction is what remains to be set.
  if (vertical)
    c->SetAnchors({0, 1}, {1, 1});
  else
    c->SetAnchors({0, 0}, {0, 1});
  // Zero means the viewport's own breadth. Along the scroll axis the content begins as long as the
  // view, 400 in a 300 by 400 vertical one, so there is nothing to scroll until it is made longer.
  c->SetSizeDelta(vertical ? Vector2{0, size.y} : Vector2{size.x, 0});
  c->SetAnchoredPosition({0, 0});
  ScrollRect& scroll = object.AddComponent<ScrollRect>();
  scroll.content = Handle<RectTransform>(c);
  scroll.viewport = Handle<RectTransform>(viewport.GetComponent<RectTransform>());
  // Exactly one axis is enabled; the wheel and RecyclingList follow the same choice.
  scroll.vertical = vertical;
  scroll.horizontal = !vertical;
  return scroll;
}

RecyclingList& AddRecyclingList(Transform& parent, std::string name, Vector2 position, Vector2 size,
                                bool vertical) {
  ScrollRect& scroll = AddScrollView(parent, std::move(name), position, size, vertical);
  // RecyclingList takes its direction from the ScrollRect beside it, so both go on one object. Its
  // dataSource is still null here and is left for the caller to set.
  return scroll.gameObject().AddComponent<RecyclingList>();
}

}  // namespace UiBuilder
