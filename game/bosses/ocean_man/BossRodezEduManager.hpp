#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "game/data/BossTables.hpp"

namespace game {

class BossRodezEduController;
class BossRodezEdu_Bullet_Pool;
class BossRodezEdu_Bullet_Impact_Pool;

// Rodez Edu's part of the battle scene: the arena anchors, the level data and the shot pools.
// Shown with the boss object, it shows the boss, which starts itself.
class BossRodezEduManager : public Behaviour {
 public:
  static constexpr int kBossIndex = 5;
  static constexpr int kPoolCount = 6;

  static inline Handle<BossRodezEduManager> THIS;

  Handle<GameObject> leftPos, RightPos;
  const BossRodezEdu* bossRodezEduData = nullptr;
  Handle<BossRodezEduController> bossRodezEduController;
  std::string bulletTemplate, impactTemplate;
  BossRodezEdu_Bullet_Pool* m_Bullet_Pool = nullptr;
  BossRodezEdu_Bullet_Impact_Pool* m_Bullet_Impact_Pool = nullptr;

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
