/*
 * Turns a contact between one of the mecha's attacks and a creep or boss into a damage multiplier.
 * ResolveHit filters by layer, finds which mecha is on the field and asks the table through
 * Decide, then carries out the side effects the chosen outcome names. The standard table is built
 * once and shared as const, so a foe with other weights has to copy it before calling
 * SetMultiplier.
 */
#include "game/creeps/HitRule.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Layers.hpp"
#include "game/battle/GameManagers.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/battle/mechas/ZizurBullet.hpp"
#include "game/creeps/CreepRules.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/ObjTag.hpp"
#include "game/frame/ObjectPooling.hpp"

namespace game {

namespace {

HitOutcome Hit(float multiplier, std::string effect = {}, bool turned = false, bool hideShot = false) {
  return HitOutcome{true, multiplier, std::move(effect), turned, hideShot};
}

// Row order matters within a kind: a row without a tag matches whatever reaches it, so it has to
// stay last.
HitRuleTable MakeStandard() {
  HitRuleTable table;
  table.zizurTag = ObjTag::bulletZizur;
  table.zizurAreaSkill = Hit(8);
  table.zizurShot = Hit(1);
  const HitOutcome none{};
  // The kinds are tried in this order: Vuzur, Dorizav, Gladian, Vod.
  table.kinds = {
      {1,
       {{ObjTag::hitBoxSkillVuzur, Hit(6)},
        {ObjTag::bulletPlayer, Hit(1, ObjTag::effectBulletVuzur, true, true)},
        {"", none}}},
      {2, {{ObjTag::skillStryker, Hit(3)}, {"", Hit(1, ObjTag::effectBulletStryker, true)}}},
      {5, {{"", Hit(1, ObjTag::effectBulletGladian, true)}}},
      {3,
       {{ObjTag::boomVod, Hit(4)},
        {ObjTag::bulletVod, Hit(1, ObjTag::effectBulletVod, false, true)},
        {"", none}}},
  };
  table.otherKinds = Hit(1);
  return table;
}

}  // namespace

const HitRuleTable& HitRuleTable::Standard() {
  static const HitRuleTable table = MakeStandard();
  return table;
}

// Zizur's tag is tested before the kinds, so it wins for whatever mecha is out. After that, kind 3
// with boomVod gives 4, kind 3 with an unlisted tag gives no hit, and a kind without an entry,
// such as 9, gives otherKinds. The reference returned points into the table or to a static, so the
// table must outlive its use.
const HitOutcome& HitRuleTable::Decide(int typeMecha, std::string_view tag, bool zizurAreaAttack) const {
  static const HitOutcome none{};
  if (tag == zizurTag) return zizurAreaAttack ? zizurAreaSkill : zizurShot;
  for (const Kind& kind : kinds) {
    if (kind.typeMecha != typeMecha) continue;
    for (const Row& row : kind.rows)
      if (row.tag.empty() || row.tag == tag) return row.outcome;
    return none;
  }
  return otherKinds;
}

// Looks for the row's literal tag, not for a match as Decide does: a tag covered just by the
// catch-all row returns false and changes nothing.
bool HitRuleTable::SetMultiplier(int typeMecha, std::string_view tag, float multiplier) {
  for (Kind& kind : kinds) {
    if (kind.typeMecha != typeMecha) continue;
    for (Row& row : kind.rows)
      if (row.tag == tag) {
        row.outcome.multiplier = multiplier;
        return true;
      }
  }
  return false;
}

std::optional<float> ResolveHit(Collider2D& other, Vector2 hitPoint, const HitRuleTable& table) {
  GameObject& attack = other.gameObject();
  if (attack.layer() != Layers::kBulletPlayer) return std::nullopt;
  const ZizurBullet* zizur = attack.GetComponent<ZizurBullet>();
  const GameManagers* battle = GameManagers::THIS;
  const PlayerController* mecha = battle ? battle->player.Get() : nullptr;
  // Without a battle or a mecha the kind is 0, which the standard table answers with otherKinds, a
  // multiplier of 1.
  const int typeMecha = mecha ? mecha->data.TypeMecha : 0;
  const HitOutcome& outcome = table.Decide(typeMecha, attack.tag(), zizur && zizur->typeAttack != 0);
  if (!outcome.hit) return std::nullopt;
  if (outcome.hideShot) attack.SetActive(false);
  if (!outcome.effectTag.empty())
    if (ObjectPooling* pool = Master::ObjectPoolingMaster.Get())
      if (GameObject* effect = pool->GetPooledObject(outcome.effectTag)) {
        if (outcome.turned && effect->transform().childCount() > 0)
          effect->transform().GetChild(0)->SetLocalRotation(
              effect->transform().GetChild(0)->localRotation() + static_cast<float>(CreepRules::Uniform(0, 359)));
        // The effect is moved before it is switched on, so that it doesn't appear where it was
        // last used.
        effect->transform().SetPosition(hitPoint);
        effect->SetActive(true);
      }
  return outcome.multiplier;
}

}  // namespace game
