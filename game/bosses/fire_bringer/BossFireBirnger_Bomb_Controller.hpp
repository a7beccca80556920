#pragma once
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

class SkeletonAnimation;

namespace game {

class BossVuvuRurovoz_Bomb_Object;

// The flame bomb: spins on its arc, and at the floor freezes at the floor height, explodes,
// leaves a ground fire and goes back to its pool.
class BossFireBirnger_Bomb_Controller : public Behaviour {
 public:
  static constexpr float kSpinSeconds = 2;

  BossVuvuRurovoz_Bomb_Object* bomb_Object = nullptr;
  AudioClip ac_BompExplore;
  Handle<SkeletonAnimation> skeletonAnimation;
  std::string animBomb_Fly, animBomb_Explosion, animCur;
  bool isBomb = false;  // it has met the floor and explodes

  // What it deals: the damage it was woken with.
  float damage() const;
  void ReturntoPool();

  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter2D(Collider2D& other) override;

 private:
  void Restart(Routine routine);
  Routine Fly();
  Routine Explode();
  RoutineHandle routine_;
};

}  // namespace game
