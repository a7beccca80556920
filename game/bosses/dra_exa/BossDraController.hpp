#pragma once
#include "game/bosses/dra_exa/BossController.hpp"

namespace game {

// Dra, the left twin at the start: melee over its base pose, and volleys of three meteorites
// thrown on ballistic arcs at the mecha.
class BossDraController : public BossController {
 public:
  static constexpr const char* kTag = "BossDra";
  static constexpr int kThrows = 3;
  static constexpr float kThrowSpacing = 0.4f;
  static constexpr float kAimSpread = 0.25f;

  AudioClip ac_fire_ball;
  float timeDelayFire = 0.13f;

  // One throw at the mecha's hit point, a little to either side.
  void Fire();

  void Use_Skill_MeleeAttack() override;
  void Use_Skill_RangeAttack() override;
  const HitRuleTable& HitTable() const override;

  void OnEnable() override;

 private:
  Routine Volley();
};

}  // namespace game
