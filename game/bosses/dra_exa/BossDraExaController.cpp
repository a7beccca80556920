/*
 * Keeps the fight state the twins share: one health total, the thresholds that call for a side
 * swap, and a single death and win for the pair. Awake publishes the instance and fetches the shot
 * pools; OnEnable reloads the level data and resets health, flags and threshold. Damage then
 * lowers the health and either raises isSwap or ends in Dead, which starts both death animations.
 * The win comes later, through OnDeathEvent.
 */
#include "game/bosses/dra_exa/BossDraExaController.hpp"

#include "engine/anim/AnimationState.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/battle/GameManagers.hpp"
#include "game/battle/mechas/HurtFlashEffect.hpp"
#include "game/bosses/BossRules.hpp"
#include "game/bosses/dra_exa/BossDraController.hpp"
#include "game/bosses/dra_exa/BossExaController.hpp"
#include "game/bosses/dra_exa/Meteorite_Pool.hpp"
#include "game/bosses/dra_exa/TwinImpacts.hpp"

namespace game {

void BossDraExaController::Awake() {
  THIS = this;
  if (!meteoriteTemplate.empty())
    m_Meteorite_Pool = &Meteorite_Pool::GetObjectPool(meteoriteTemplate, kMeteoriteCount);
  if (!meteoriteImpactTemplate.empty())
    m_Meteorite_Impact_Pool =
        &Meteorite_Impact_Pool::GetObjectPool(meteoriteImpactTemplate, kMeteoriteImpactCount);
  if (!laserImpactTemplate.empty())
    m_Laser_Impact_Pool = &BossExa_Laser_Impact_Pool::GetObjectPool(laserImpactTemplate, kLaserImpactCount);
}

void BossDraExaController::OnDestroy() {
  // Clears the shared handle only while it still points here, so a newer instance that has
  // replaced it in Awake stays reachable.
  if (THIS.Get() == this) THIS = nullptr;
}

void BossDraExaController::OnEnable() {
  level = BossRules::LevelOf(kBossIndex);
  bossDraExaData = BossRules::DataOf<BossDraExa>(kBossIndex);
  if (Text* name = txtBossName.Get()) name->text = kName;
  if (GameObject* panel = panelHealth.Get()) panel->SetActive(true);
  isDead = isSwap = won_ = false;
  // LevelRecord reads level and bossDraExaData, so both must be set before this line.
  hpCur = hpRoot = LevelRecord().hp;
  countSwap = 1;
  hpSwapShift = (1 - kSwapStep * countSwap) * hpRoot;
  if (Image* bar = imgSliderHealthBoss.Get()) bar->fillAmount = 1;
}

const BossDraExaLevel& BossDraExaController::LevelRecord() const {
  static const BossDraExaLevel none;
  if (!bossDraExaData || bossDraExaData->list_Level.empty()) {
    Log::Error("boss ", kBossIndex, ": no level data; the twins fight with none");
    return none;
  }
  const auto last = static_cast<int>(bossDraExaData->list_Level.size()) - 1;
  // The level is clamped into the list: with five records, level 9 uses index 4 and level -1 uses
  // index 0.
  return bossDraExaData->list_Level[static_cast<std::size_t>(level < 0 ? 0 : level > last ? last : level)];
}

void BossDraExaController::SetShowHP(float dame) {
  hpCur -= dame;
  if (Image* bar = imgSliderHealthBoss.Get()) bar->fillAmount = hpRoot > 0 ? hpCur / hpRoot : 0;
}

void BossDraExaController::Damage(float damage, HurtFlashEffect* flash) {
  if (isDead) return;
  if (damage >= hpCur) {
    SetShowHP(hpCur);
    hpCur = 0;
    isDead = true;
    Dead();
    return;
  }
  SetShowHP(damage);
  if (flash) flash->Flash();
  // A blow never carries past the threshold it reaches: the rest of it is lost.
  if (hpCur <= hpSwapShift) {
    hpCur = hpSwapShift;
    countSwap += 1;
    // With hpRoot 1000 the thresholds run 750, 500, 250. After the third swap the threshold is 0,
    // and a blow that would reach it has already taken the lethal branch above.
    hpSwapShift = hpRoot * (1 - kSwapStep * countSwap);
    isSwap = true;
  }
}

void BossDraExaController::Dead() {
  if (GameManagers* battle = GameManagers::THIS)
    battle->DestroyEnemyGetExp(BossRules::DeathExperience(kBossIndex, level));
  if (BossDraController* dra = bossDra.Get()) dra->Use_Anim_Dead();
  if (BossExaController* exa = bossExa.Get()) exa->Use_Anim_Dead();
}

void BossDraExaController::OnDeathEvent(const AnimationEvent& event) {
  // Both twins play a death, so the event can arrive twice; won_ lets one through until OnEnable
  // resets it.
  if (won_ || event.name != BossRules::kWinEvent) return;
  won_ = true;
  if (GameManagers* battle = GameManagers::THIS) battle->PlayerWinFindMatch();
}

}  // namespace game
