#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "game/data/BossTables.hpp"

class Image;
class Text;
struct AnimationEvent;

namespace game {

class BossDraController;
class BossExaController;
class BossExa_Laser_Impact_Pool;
class HurtFlashEffect;
class Meteorite_Impact_Pool;
class Meteorite_Pool;

// The twins Dra and Exa, boss 6: their level and data, the one health bar both feed with the
// side swaps at three quarters, half and one quarter, the pools of their shots, and the one death,
// experience grant and win of the pair.
class BossDraExaController : public Behaviour {
 public:
  static constexpr int kBossIndex = 6;
  static constexpr const char* kName = "DRA EXA";
  static constexpr int kMeteoriteCount = 3, kMeteoriteImpactCount = 3, kLaserImpactCount = 2;
  static constexpr float kSwapStep = 0.25f;

  static inline Handle<BossDraExaController> THIS;

  Handle<Image> imgSliderHealthBoss;
  Handle<GameObject> panelHealth;
  Handle<Text> txtBossName;
  Handle<BossDraController> bossDra;
  Handle<BossExaController> bossExa;
  const BossDraExa* bossDraExaData = nullptr;
  int level = 0;
  std::string meteoriteTemplate, meteoriteImpactTemplate, laserImpactTemplate;
  Meteorite_Pool* m_Meteorite_Pool = nullptr;
  Meteorite_Impact_Pool* m_Meteorite_Impact_Pool = nullptr;
  BossExa_Laser_Impact_Pool* m_Laser_Impact_Pool = nullptr;
  bool isDead = false, isSwap = false;
  bool isPlayerDead = false;  // a scene switch: while set the twins neither act nor take hits
  float hpCur = 0, hpRoot = 0, hpSwapShift = 0, countSwap = 1;
  // The arena's posts: 1 a twin's standing post on that side, 0 the landing post of the swap.
  Handle<GameObject> pos_Right_0, pos_Right_1, pos_Left_0, pos_Left_1;

  // The level record of the fight (an empty one, logged, without data).
  const BossDraExaLevel& LevelRecord() const;

  void Damage(float damage, HurtFlashEffect* flash);
  void SetShowHP(float dame);
  void Dead();
  // A twin's death effect raised an event: the first "AStang" of the pair wins the battle.
  void OnDeathEvent(const AnimationEvent& event);

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  bool won_ = false;
};

}  // namespace game
