/*
 * Publishes the manager through THIS, fetches the two shot pools and the boss's data, and only
 * then shows the boss, so that they are in place before it starts.
 */
#include "game/bosses/ocean_man/BossRodezEduManager.hpp"

#include "engine/core/GameObject.hpp"
#include "game/bosses/BossRules.hpp"
#include "game/bosses/ocean_man/BossRodezEduController.hpp"
#include "game/bosses/ocean_man/BossRodezEdu_Pools.hpp"

namespace game {

void BossRodezEduManager::Awake() {
  THIS = this;
  if (!bulletTemplate.empty()) m_Bullet_Pool = &BossRodezEdu_Bullet_Pool::GetObjectPool(bulletTemplate, kPoolCount);
  if (!impactTemplate.empty())
    m_Bullet_Impact_Pool = &BossRodezEdu_Bullet_Impact_Pool::GetObjectPool(impactTemplate, kPoolCount);
  bossRodezEduData = BossRules::DataOf<BossRodezEdu>(kBossIndex);
  if (BossRodezEduController* boss = bossRodezEduController.Get()) boss->gameObject().SetActive(true);
}

void BossRodezEduManager::OnDestroy() {
  // A newer manager may have taken THIS by now, and its registration must stay.
  if (THIS.Get() == this) THIS = nullptr;
}

}  // namespace game
