/*
 * Builds the pieces an arena is put together from, each as a new object under a parent the caller
 * gives. World pieces come straight from the engine, while the HUD panel goes through the UI
 * builder. The health panel and the death effect are handed back inactive, so whoever receives
 * them has to activate them before anything shows.
 */
#include "game/bosses/ArenaParts.hpp"

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Renderer.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuilder.hpp"

namespace game::ArenaParts {

namespace {
constexpr const char* kDeadFxSkeleton = "boss_dead_fx";
}

// The collider and the renderer get the same size, so the drawn box matches what blocks. The
// center goes through SetPosition, whereas Child places its object relative to the parent.
GameObject& Solid(Engine& engine, Transform& parent, const char* name, Vector2 center, Vector2 size, Color color) {
  GameObject& solid = engine.CreateGameObject(name, &parent);
  solid.SetLayer(Layers::kGround);
  solid.transform().SetPosition(center);
  solid.AddComponent<BoxCollider2D>().SetSize(size);
  auto& look = solid.AddComponent<Renderer>();
  look.size = size;
  look.color = color;
  return solid;
}

GameObject& Child(Engine& engine, Transform& parent, const char* name, Vector2 local) {
  GameObject& child = engine.CreateGameObject(name, &parent);
  child.transform().SetLocalPosition(local);
  return child;
}

HealthPanel BuildHealthPanel(Transform& hud, const char* name, Color barColor) {
  GameObject& panel = UiBuilder::Element(hud, name, {0, 260}, {600, 60});
  Text& label = UiBuilder::AddText(panel.transform(), "Name", "", {0, 20}, {600, 30}, 24);
  UiBuilder::AddImage(panel.transform(), "BarBack", {0.2f, 0, 0, 0.8f}, {0, -10}, {560, 18}).raycastTarget =
      false;
  Image& bar = UiBuilder::AddImage(panel.transform(), "Bar", barColor, {0, -10}, {560, 18});
  // A filled image can be drawn in part, which uncovers the dark red BarBack of the same size and
  // position as health drops.
  bar.type = Image::Type::Filled;
  bar.raycastTarget = false;
  panel.SetActive(false);
  // The order has to follow the fields of HealthPanel: panel, name, bar.
  return {&panel, &label, &bar};
}

SkeletonAnimation& BuildDeathEffect(Engine& engine, Transform& parent, Color color) {
  GameObject& deadFx = engine.CreateGameObject("DeadFx", &parent);
  auto& look = deadFx.AddComponent<Renderer>();
  look.size = {4, 4};
  look.color = color;
  look.sortingOrder = 30;
  auto& skeleton = deadFx.AddComponent<SkeletonAnimation>();
  skeleton.skeletonName = kDeadFxSkeleton;
  deadFx.SetActive(false);
  return skeleton;
}

}  // namespace game::ArenaParts
