#include "game/bosses/BossArenaParts.hpp"

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Renderer.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuilder.hpp"

namespace game::BossArenaParts {

namespace {
constexpr const char* kDeadFxSkeleton = "boss_dead_fx";
}

GameObject& Child(Engine& engine, Transform& parent, const char* name, Vector2 local) {
  GameObject& child = engine.CreateGameObject(name, &parent);
  child.transform().SetLocalPosition(local);
  return child;
}

GameObject& Solid(Engine& engine, Transform& parent, const char* name, Vector2 center, Vector2 size) {
  GameObject& solid = engine.CreateGameObject(name, &parent);
  solid.SetLayer(Layers::kGround);
  solid.transform().SetPosition(center);
  solid.AddComponent<BoxCollider2D>().SetSize(size);
  auto& look = solid.AddComponent<Renderer>();
  look.size = size;
  look.color = {0.35f, 0.37f, 0.42f, 1};
  return solid;
}

HealthBar BuildHealthBar(Transform& hud, const std::string& panelName, Color fillColor) {
  GameObject& panel = UiBuilder::Element(hud, panelName, {0, 260}, {600, 60});
  HealthBar bar;
  bar.panel = &panel;
  bar.name = &UiBuilder::AddText(panel.transform(), "Name", "", {0, 20}, {600, 30}, 24);
  UiBuilder::AddImage(panel.transform(), "BarBack", {0.2f, 0, 0, 0.8f}, {0, -10}, {560, 18}).raycastTarget =
      false;
  Image& fill = UiBuilder::AddImage(panel.transform(), "Bar", fillColor, {0, -10}, {560, 18});
  fill.type = Image::Type::Filled;
  fill.raycastTarget = false;
  bar.fill = &fill;
  panel.SetActive(false);
  return bar;
}

SkeletonAnimation& BuildDeathEffect(Engine& engine, Transform& parent, const std::string& name) {
  GameObject& effect = engine.CreateGameObject(name, &parent);
  auto& look = effect.AddComponent<Renderer>();
  look.size = {4, 4};
  look.color = {1, 0.8f, 0.4f, 0.6f};
  look.sortingOrder = 30;
  auto& skeleton = effect.AddComponent<SkeletonAnimation>();
  skeleton.skeletonName = kDeadFxSkeleton;
  effect.SetActive(false);
  return skeleton;
}

}  // namespace game::BossArenaParts
