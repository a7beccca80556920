#pragma once
#include "game/bosses/dra_exa/BossController.hpp"

namespace game {

class BossExa_LaserController;

// Exa, the right twin at the start: melee without the base pose, and a laser that grows from her
// until it touches something. Dra's meteorites that reach her hurt the pair.
class BossExaController : public BossController {
 public:
  static constexpr const char* kTag = "BossExa";
  static constexpr float kGrowthPerHalfStep = 0.02f;
  static constexpr float kReachToMecha = 1.47f;
  static constexpr Vector2 kFireRight{0, 0.45f}, kFireLeft{0.22f, -0.66f};

  AudioClip ac_laser_hit, ac_shoot_laser;
  Handle<BossExa_LaserController> laserController;
  float speedLaser = 3;

  void Use_Skill_MeleeAttack() override;
  void Use_Skill_RangeAttack() override;
  const HitRuleTable& HitTable() const override;

  void OnEnable() override;
  void OnTriggerEnter2D(Collider2D& other) override;

 private:
  Routine Laser();
};

}  // namespace game
