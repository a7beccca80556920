/*
 * Takes the mecha's attacks on a health of its own, refilled from the boss's current level on each
 * enabling. When it runs out, the shield hides itself and clears the boss's isUseAnim_HydroShield.
 */
#include "game/bosses/ocean_man/BossRodezEdu_Shield.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Layers.hpp"
#include "game/battle/GameManagers.hpp"
#include "game/battle/mechas/HurtFlashEffect.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/bosses/ocean_man/BossRodezEduController.hpp"
#include "game/frame/ObjTag.hpp"

namespace game {

void BossRodezEdu_Shield::OnEnable() {
  const BossRodezEduController* boss = bossRodezEdu.Get();
  hpRoot = hpCur = boss ? boss->bossRodezEduLevelCurrent.HydroShield_HP : 0;
}

void BossRodezEdu_Shield::OnTriggerEnter2D(Collider2D& other) {
  const GameObject& hit = other.gameObject();
  if (!hit.CompareTag(ObjTag::bulletPlayer) && !hit.CompareTag(ObjTag::bulletVod) &&
      hit.layer() != Layers::kBulletPlayer)
    return;
  const PlayerController* mecha = GameManagers::THIS ? GameManagers::THIS->player.Get() : nullptr;
  if (mecha) Damage(mecha->dame);
}

void BossRodezEdu_Shield::Damage(float d) {
  // Once the health is 0, later hits do nothing, so the break runs once per showing.
  if (hpCur <= 0) return;
  BossRodezEduController* boss = bossRodezEdu.Get();
  // With 30 left, a hit of 30 or 50 breaks the shield and the excess is dropped; a hit of 10
  // leaves 20 and flashes the boss.
  if (d >= hpCur) {
    hpCur = 0;
    gameObject().SetActive(false);
    if (boss) boss->isUseAnim_HydroShield = false;
    return;
  }
  hpCur -= d;
  if (boss)
    if (HurtFlashEffect* flash = boss->hurtFlashEffect.Get()) flash->Flash();
}

}  // namespace game
