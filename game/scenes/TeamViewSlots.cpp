/*
 * Builds the row of character slots for a team view and stores in the view a reference to each
 * part that changes later. Each slot gets a root element under the page; the caller's optional
 * extra goes in first, and the pictures, health bar, labels, stars and lead mark follow as
 * children. The labels start empty, so a slot shows a unit's data only after other code writes
 * through the view's arrays, which share the slot number as first index.
 */
#include "game/scenes/TeamViewSlots.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "game/menu/TeamView.hpp"

namespace game::MainScreenScene {

namespace {
const Color kMarkColor{1, 0.85f, 0.2f, 1};
constexpr float kSlotStep = 170;
constexpr Vector2 kSlotSize = {150, 220};

Image& Picture(Transform& parent, const std::string& name, Vector2 at, Vector2 size) {
  Image& image = UiBuilder::AddImage(parent, name, Color::White(), at, size);
  // Taps pass through the card's pictures to what lies beneath, such as a button added by
  // underSlot.
  image.raycastTarget = false;
  return image;
}

Text& Label(Transform& parent, const std::string& name, Vector2 at) {
  Text& label = UiBuilder::AddText(parent, name, "", at, {150, 28}, 18);
  label.align = Text::Align::Center;
  label.color = Color::White();
  label.raycastTarget = false;
  return label;
}
}  // namespace

void BuildTeamViewSlots(Transform& page, TeamView& view, Vector2 first,
                        const std::function<void(GameObject& slot, int index)>& underSlot) {
  for (int slot = 0; slot < TeamView::kSlotCount; ++slot) {
    const auto i = static_cast<std::size_t>(slot);
    // With first.x = 0 the slots stand at x = 0, 170 and 340; being 150 wide, they leave gaps of
    // 20.
    GameObject& root = UiBuilder::Element(page, "objSlotCharacter" + std::to_string(slot),
                                          {first.x + kSlotStep * static_cast<float>(slot), first.y}, kSlotSize);
    Transform& s = root.transform();
    if (underSlot) underSlot(root, slot);
    view.imgTeamSelects[i] = &Picture(s, "imgTeamSelect", {0, 30}, {100, 100});
    Image& health = Picture(s, "imgSliderHealth", {0, -40}, {130, 12});
    health.type = Image::Type::Filled;
    health.color = {0.3f, 0.85f, 0.3f, 1};
    view.imgSliderHealths[i] = &health;
    view.txtHealthsTeam[i] = &Label(s, "txtHealthTeam", {0, -62});
    view.txtLevelCharacters[i] = &Label(s, "txtLevelCharacter", {0, 96});
    for (int star = 0; star < TeamView::kStarMarks; ++star)
      view.objStars[i][static_cast<std::size_t>(star)] =
          &Picture(s, "objStar" + std::to_string(star), {-40.0f + 20.0f * static_cast<float>(star), -90}, {16, 16})
               .gameObject();
    Image& lead = Picture(s, "objSlotTeamManagersHighLight", {0, 116}, {150, 8});
    lead.color = kMarkColor;
    lead.gameObject().SetActive(false);
    view.objSlotTeamManagersHighLight[i] = &lead.gameObject();
    view.objSlotCharacters[i] = &root;
  }
}

}  // namespace game::MainScreenScene
