#pragma once
#include <array>
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/physics/RaycastHit2D.hpp"
#include "game/creeps/Enemy.hpp"

class SkeletonAnimation;

namespace game {

// The fan creep: flies along its path and looks along a horizontal ray, from where it started,
// toward the mecha's side; when it sees the mecha it warns, then runs its fan for 2 s. Its wind
// zone (FanWindCollison) does the blowing; touching its body hurts.
class FanCreep1 : public Enemy {
 public:
  static constexpr float kFanSeconds = 2;
  static constexpr float kRearmSeconds = 2.5f;  // from the start of the fan
  static constexpr float kEffectScale = 0.6f;
  static constexpr float kMinPathSpeed = 0.6f, kMaxPathSpeed = 1.4f;
  static constexpr int kWarningTrack = 2;

  AudioClip fanSkillAudio;
  std::string idle = "idle", die = "die", fanPush = "fanPush", warning = "warning";
  Handle<SkeletonAnimation> skeletonAnimation;
  bool isRight = false;  // faces +x; the skeleton is flipped exactly then
  Handle<GameObject> centerPoint;
  Vector2 rayOrigin;  // where centerPoint was when placed: the ray stays there
  bool isHitDame = false;
  int isCheckedPlayer = 0;  // hits of the last ray

  void Start() override;
  void CheckPlayer() override;
  void HitDame(float increaseDame) override { StandardIntake(increaseDame); }
  void OnTriggerStay2D(Collider2D& other) override;
  void OnDisable() override;

 protected:
  void OnAwake() override;
  void OnStart() override;
  // Runs beside each fan attack; nothing for this kind.
  virtual void Shoot() {}
  void Die() override;
  Death DeathStyle() const override { return {false, kEffectScale, -1, die}; }

 private:
  Routine FanAttack();

  std::array<RaycastHit2D, 1> result{};  // made once: the step allocates nothing
};

}  // namespace game
