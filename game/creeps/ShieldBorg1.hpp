#pragma once
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "game/creeps/Enemy.hpp"

class SkeletonAnimation;

namespace game {

// The shield guard: stands still and holds its shield toward the mecha, turning (at most once
// every 4 s) when the mecha passes to its other side. The shield hurts and pushes what touches it,
// and the mecha's shots stop at it.
class ShieldBorg1 : public Enemy {
 public:
  static constexpr float kTurnLockSeconds = 4;
  static constexpr float kEffectScale = 0.7f;

  bool isRight = false;  // the shield faces +x
  Handle<SkeletonAnimation> skeletonAnimation;
  std::string idleLeft = "idle_left", idleRight = "idle_right", leftToRight = "left_to_right",
              rightToLeft = "right_to_left", die = "die";
  AudioClip rotateAudio;
  // The shield's trigger and how far from the body it stands on the facing side.
  Handle<GameObject> shield;
  float shieldOffset = 0.75f;

  void CheckPlayer() override;
  void HitDame(float increaseDame) override { StandardIntake(increaseDame); }

 protected:
  void OnAwake() override;
  void OnStart() override;
  void Die() override { ImmediateDeath(DeathStyle()); }
  Death DeathStyle() const override { return {true, kEffectScale, -1, die}; }
  // How far beyond its rest the shield is thrust right now.
  virtual float ShieldReach() { return 0; }
  // Puts the shield on the facing side, out by its reach.
  void PlaceShield();
  void PlayOnce(const AudioClip& clip);
  // +1 facing +x, -1 facing -x.
  float Side() const { return isRight ? 1.0f : -1.0f; }
};

}  // namespace game
