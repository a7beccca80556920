// Templates of the theme minions and shield knights: one class each, four looks and stat rows.
#include <array>

#include "game/creeps/CreepTemplateParts.hpp"
#include "game/creeps/Defender.hpp"
#include "game/creeps/OffensiveCollison.hpp"
#include "game/creeps/OffensiveMinion.hpp"
#include "game/data/TypeTile.hpp"

namespace game::CreepTemplates {

namespace {

constexpr Vector2 kMinionBody{0.8f, 1.4f};
constexpr Vector2 kKnightBody{0.9f, 1.6f};
// Indexed by theme, 0 to 3, so the order has to match that of the kinds and template names.
constexpr std::array<Color, 4> kThemeColors{{
    {0.7f, 0.72f, 0.78f, 1}, {0.95f, 0.45f, 0.15f, 1}, {0.6f, 0.85f, 1, 1}, {0.3f, 0.7f, 0.25f, 1}}};

// The strike's trigger, off until a strike.
Collider2D& AddStrike(Enemy& creep, Vector2 size) {
  BoxCollider2D& strike = AddTrigger(creep.gameObject(), "Strike", {0, 0}, size, Layers::kEnemy);
  strike.SetEnabled(false);
  // The trigger reads both the mecha and the damage from this creep at the moment of contact, so
  // later changes to the creep's damage count.
  strike.gameObject().AddComponent<OffensiveCollison>().minion = &creep;
  return strike;
}

void BuildMinion(GameObject& root, int theme) {
  // The kind is the Moon value plus the theme, so theme 2 is Moon + 2. This needs the four minion
  // values in TypeTile to be consecutive and in theme order.
  const int kind = static_cast<int>(TypeTile::OffensiveMinionMoon) + theme;
  auto& minion = BuildCreep<OffensiveMinion>(root, kind, kMinionBody, kThemeColors[static_cast<std::size_t>(theme)],
                                             "creep_minion");
  GameObject& creep = minion.gameObject();
  creep.GetComponent<Renderer>()->label = "M";
  AddGroundMover(creep);
  minion.skeletonAnimation = creep.GetComponent<SkeletonAnimation>();
  // The clips share their index with the minion's attack and timeAttack arrays: the first goes
  // with attack1 and its 0.8 s lock, the second with attack2 and 1.0 s.
  minion.audioAtks = {AudioClip::Named("minion_attack1"), AudioClip::Named("minion_attack2")};
  // The minion centres its search box for the mecha on this child, so moving it shifts the area in
  // which the mecha is noticed.
  minion.posShot = &Child(creep, "PosShot", {});
  // The trigger starts at the creep's centre; each strike moves it to attackReach on the facing
  // side before enabling it.
  minion.attackBox = &AddStrike(minion, {0.8f, 1.0f});
  StandOnFloor(creep, kMinionBody);
}

void BuildDefender(GameObject& root, int theme) {
  // The same sum as for the minions: the four Defender values must also be consecutive and in
  // theme order.
  const int kind = static_cast<int>(TypeTile::DefenderMoon) + theme;
  auto& knight = BuildCreep<Defender>(root, kind, kKnightBody, kThemeColors[static_cast<std::size_t>(theme)],
                                      "creep_defender");
  GameObject& creep = knight.gameObject();
  creep.GetComponent<Renderer>()->label = "D";
  AddGroundMover(creep);
  knight.skeletonAnimation = creep.GetComponent<SkeletonAnimation>();
  knight.audioAtack = AudioClip::Named("defender_attack");
  knight.posShot = &Child(creep, "PosShot", {});
  knight.attackBox = &AddStrike(knight, {1.0f, 1.2f});
  StandOnFloor(creep, kKnightBody);
}

}  // namespace

void RegisterMelee(Engine& engine) {
  for (int theme = 0; theme < 4; ++theme) {
    // The theme is captured by value, since the builder is kept beyond this pass of the loop and
    // must hold its own number.
    engine.RegisterTemplate(kOffensiveMinion[theme], [theme](GameObject& root) { BuildMinion(root, theme); });
    engine.RegisterTemplate(kDefender[theme], [theme](GameObject& root) { BuildDefender(root, theme); });
  }
}

}  // namespace game::CreepTemplates
