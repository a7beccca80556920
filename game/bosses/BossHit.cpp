/*
 * Turns a contact with a boss into damage and a damage number. Resolve asks the hit rule for a
 * multiplier, DamageOf scales the mecha's damage by it, and the label is taken before the boss is
 * hurt but shown afterwards, only if the boss survived.
 */
#include "game/bosses/BossHit.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "game/battle/BattlePool.hpp"
#include "game/battle/GameManagers.hpp"
#include "game/battle/HealthSub.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/creeps/CreepRules.hpp"
#include "game/frame/ObjTag.hpp"

namespace game::BossHit {

namespace {
constexpr int kVuzur = 1, kDorizav = 2, kVod = 3;
}

// Starts from the standard table and overrides four entries, so a change to the creeps' rules
// reaches the bosses too, except for these multipliers.
HitRuleTable Weighted(float zizurSkill, float vuzurSkill, float dorizavSkill, float vodBomb) {
  HitRuleTable table = HitRuleTable::Standard();
  table.zizurAreaSkill.multiplier = zizurSkill;
  table.SetMultiplier(kVuzur, ObjTag::hitBoxSkillVuzur, vuzurSkill);
  table.SetMultiplier(kDorizav, ObjTag::skillStryker, dorizavSkill);
  table.SetMultiplier(kVod, ObjTag::boomVod, vodBomb);
  return table;
}

std::optional<float> Resolve(Collider2D& other, const Transform& body, GameObject* posHitDame,
                             const HitRuleTable& table) {
  Vector2 hitPoint = body.position();
  if (posHitDame && posHitDame->transform().childCount() > 0) {
    // Child indices run from 0 to childCount - 1: with three hit points the draw is 0, 1 or 2.
    const int index = CreepRules::Uniform(0, posHitDame->transform().childCount() - 1);
    hitPoint = posHitDame->transform().GetChild(index)->position();
  }
  return ResolveHit(other, hitPoint, table);
}

float DamageOf(float multiplier) {
  const GameManagers* battle = GameManagers::THIS;
  const PlayerController* mecha = battle ? battle->player.Get() : nullptr;
  return mecha ? mecha->dame * multiplier : 0;
}

GameObject* TakeLabel(Vector2 at) {
  GameObject* label = BattlePool::Get(ObjTag::subHealth);
  if (label) label->transform().SetPosition(at);
  return label;
}

void ShowNumber(GameObject* label, float damage) {
  if (!label) return;
  // Only the shown number is cut: 37.8 damage reads 37, while the boss loses 37.8. It is assigned
  // before the label is activated, so the label never appears with an old value.
  if (auto* number = label->GetComponent<HealthSub>()) number->Asign(std::trunc(damage));
  label->SetActive(true);
}

}  // namespace game::BossHit
