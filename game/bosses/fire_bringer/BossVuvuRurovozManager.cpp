/*
 * Sets up the fight: Awake publishes this manager in THIS, gets the pools and looks up the boss's
 * data, and OnEnable switches the boss on, so the pools have to be there before the boss uses
 * them.
 */
#include "game/bosses/fire_bringer/BossVuvuRurovozManager.hpp"

#include "engine/core/GameObject.hpp"
#include "game/bosses/BossRules.hpp"
#include "game/bosses/fire_bringer/BossVuvuRurovozController.hpp"
#include "game/bosses/fire_bringer/BossVuvuRurovoz_Bomb_Pool.hpp"
#include "game/bosses/fire_bringer/BossVuvuRurovoz_Destruction_Pool.hpp"
#include "game/bosses/fire_bringer/BossVuvuRurovoz_Fire_Pool.hpp"

namespace game {

void BossVuvuRurovozManager::Awake() {
  THIS = this;
  // An empty template name leaves that pool pointer null, so code that uses the pools needs a null
  // check.
  if (!bombTemplate.empty())
    m_Bomb_Pool = &BossVuvuRurovoz_Bomb_Pool::GetObjectPool(bombTemplate, kBombCount);
  if (!destructionTemplate.empty())
    m_Destruction_Pool =
        &BossVuvuRurovoz_Destruction_Pool::GetObjectPool(destructionTemplate, kDestructionCount);
  if (!fireTemplate.empty())
    m_Fire_Pool = &BossVuvuRurovoz_Fire_Pool::GetObjectPool(fireTemplate, kFireCount);
  bossVuvuRurovozData = BossRules::DataOf<BossVuvuRurovoz>(BossVuvuRurovozController::kBossIndex);
}

void BossVuvuRurovozManager::OnEnable() {
  if (BossVuvuRurovozController* boss = bossVuvuRurovoz.Get()) boss->gameObject().SetActive(true);
}

void BossVuvuRurovozManager::OnDestroy() {
  // A newer manager that has taken over THIS stays registered.
  if (THIS.Get() == this) THIS = nullptr;
}

}  // namespace game
