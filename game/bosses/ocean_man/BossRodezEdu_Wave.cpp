/*
 * Deals the boss's damage, read at the moment of contact, once per entry into the trigger; staying
 * inside costs nothing more, and without a boss or a mecha nothing happens.
 */
#include "game/bosses/ocean_man/BossRodezEdu_Wave.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "game/battle/GameManagers.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/bosses/ocean_man/BossRodezEduController.hpp"
#include "game/frame/ObjTag.hpp"

namespace game {

void BossRodezEdu_Wave::OnTriggerEnter2D(Collider2D& other) {
  if (!other.gameObject().CompareTag(ObjTag::player)) return;
  const BossRodezEduController* boss = bossRodezEdu.Get();
  PlayerController* mecha = GameManagers::THIS ? GameManagers::THIS->player.Get() : nullptr;
  if (boss && mecha) mecha->TakeDamage(boss->damage);
}

}  // namespace game
