/*
 * Creates one boss's name and health bar under the HUD and returns pointers to them, leaving the
 * panel inactive.
 */
#include "game/bosses/BossHud.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuilder.hpp"

namespace game {

BossHud BossHud::Build(Transform& hud, int bossIndex, Color barColor) {
  BossHud parts;
  // The index keeps the panels apart by name: boss 3 gets "BossHealth3".
  GameObject& panel = UiBuilder::Element(hud, "BossHealth" + std::to_string(bossIndex), {0, 260}, {600, 60});
  parts.txtBossName = &UiBuilder::AddText(panel.transform(), "Name", "", {0, 20}, {600, 30}, 24);
  UiBuilder::AddImage(panel.transform(), "BarBack", {0.2f, 0, 0, 0.8f}, {0, -10}, {560, 18}).raycastTarget =
      false;
  Image& bar = UiBuilder::AddImage(panel.transform(), "Bar", barColor, {0, -10}, {560, 18});
  // The filled type lets the bar shrink over the equally large back image.
  bar.type = Image::Type::Filled;
  bar.raycastTarget = false;
  parts.imgSliderHealthBoss = &bar;
  parts.panelHealth = &panel;
  panel.SetActive(false);
  return parts;
}

}  // namespace game
