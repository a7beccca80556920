/*
 * Builds ground blocks and a boss's health panel for an arena. The panel's name and bar are
 * created as its children and returned as plain pointers, so the caller can fill them in while the
 * panel itself is still inactive.
 */
#include "game/bosses/BossArenaParts.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Renderer.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuilder.hpp"

namespace game::BossArenaParts {

GameObject& Solid(Engine& engine, Transform& parent, const char* name, Vector2 center, Vector2 size, Color color) {
  GameObject& solid = engine.CreateGameObject(name, &parent);
  solid.SetLayer(Layers::kGround);
  solid.transform().SetPosition(center);
  // One size serves both collider and look; changing only one would make the block's visible edge
  // differ from its solid edge.
  solid.AddComponent<BoxCollider2D>().SetSize(size);
  auto& look = solid.AddComponent<Renderer>();
  look.size = size;
  look.color = color;
  return solid;
}

HealthPanel BuildHealthPanel(Transform& hud, const std::string& panelName) {
  GameObject& panel = UiBuilder::Element(hud, panelName, {0, 260}, {600, 60});
  HealthPanel parts;
  parts.name = &UiBuilder::AddText(panel.transform(), "Name", "", {0, 20}, {600, 30}, 24);
  UiBuilder::AddImage(panel.transform(), "BarBack", {0.2f, 0, 0, 0.8f}, {0, -10}, {560, 18}).raycastTarget =
      false;
  Image& bar = UiBuilder::AddImage(panel.transform(), "Bar", {0.9f, 0.2f, 0.2f, 1}, {0, -10}, {560, 18});
  bar.type = Image::Type::Filled;
  // Like the back image, the bar ignores pointer rays, so it does not catch touches meant for
  // other controls.
  bar.raycastTarget = false;
  parts.bar = &bar;
  parts.panel = &panel;
  panel.SetActive(false);
  return parts;
}

}  // namespace game::BossArenaParts
