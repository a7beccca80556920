#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "game/bosses/BossStart.hpp"

class Image;
class Text;

namespace game {

class TransformBoss_DuviController;
class TransformBoss_PlatformController;
class TransformBoss_ViveveController;
struct TransformBoss;

struct TransformBossInfor {
  TypeBoss typeBoss = TypeBoss::TransformBoss;
  int level = 0;  // the boss level, written when the coordinator is enabled
};

// Rivov Evozi, boss 0: one body that fights as the ground form Duvi, then as the flying form
// Viveve. The coordinator sets the level and data of the battle mode, keeps the one health bar
// both forms feed and starts the fight when the mecha has arrived.
class TransformBossController : public Behaviour {
 public:
  static constexpr int kBossIndex = 0;
  static constexpr const char* kName = "Rivov Evozi";
  static constexpr float kTutorialHealth = 200;  // both forms together at the first tutorial fight
  static constexpr float kFadeStep = 0.02f;
  static constexpr float kFadeRate = 10;

  static inline Handle<TransformBossController> THIS;

  Handle<TransformBoss_ViveveController> bossViveve;
  Handle<TransformBoss_DuviController> bossDuvi;
  const TransformBoss* transformBossData = nullptr;
  TransformBossInfor transformBossInfor;
  Handle<TransformBoss_PlatformController> transformBoss_PlatformController;
  Handle<Image> ImageEffectBossDie;
  Color colorNotTransference{1, 1, 1, 0};
  Handle<Text> txtBossName;
  Handle<Image> imgSliderHealthBoss;
  Handle<GameObject> panelHealth;

  float health() const { return health_; }
  float maxHealth() const { return maxHealth_; }
  int level() const { return transformBossInfor.level; }

  // The fight starts: the ground form appears and the camera follows the body.
  void AppearBoss();
  // A form lost `damage` health.
  void ShowHP_Boss(float damage);

  // The death flash, started by the flying form's events.
  void EventEffectBossDie_Start(float timeDelay);
  void EventEffectBossDie_Stop(float timeDelay);
  void DamageSpecialSkill_Viveve() {}
  // Scene buttons for trying the fight out.
  void Button_HurtBoss();
  void Button_ResetBoss();

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  Routine Delay_EffectBossDie_Start(float timeDelay);
  Routine Delay_EffectBossDie_Stop(float timeBack);

  float health_ = 0, maxHealth_ = 0;
  RoutineHandle flash_;
};

}  // namespace game
