#pragma once
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

class SkeletonAnimation;

namespace game {

class BossVuvuRurovoz_Destruction_Object;

// A pillar of fire where the mecha stood: it flashes timeExplosion seconds as a warning,
// explodes and goes back to its pool.
class BossVuvuRurovoz_Destruction_Controller : public Behaviour {
 public:
  BossVuvuRurovoz_Destruction_Object* destruction_Object = nullptr;
  AudioClip ac_BompExplore;
  Handle<SkeletonAnimation> skeletonAnimation;
  std::string animLighting, animExplosion;
  float timeExplosion = 0.5f;

  float damage() const;
  void ReturntoPool();

  void OnEnable() override;
  void OnDisable() override;

 private:
  Routine Erupt();
  RoutineHandle routine_;
};

}  // namespace game
