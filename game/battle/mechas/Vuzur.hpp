#pragma once
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Event.hpp"
#include "game/battle/mechas/PlayerController.hpp"

class TrackEntry;
struct AnimationEvent;

namespace game {

// Shoots straight shots while the attack is held and throws an exploding blade as its skill.
class Vuzur : public PlayerController {
 public:
  static constexpr float kShotSeconds = 0.2f;
  static constexpr float kSkillCooldown = 10;
  static constexpr float kSkillLockSeconds = 1.2f;  // game time
  static constexpr float kSkillSpeedShare = 1.5f;   // of the shot speed
  static constexpr const char* kSkillEvent = "Vuzur_skill";

  AudioClip audioShoot, audioSpecialSkill, audioRelease;
  Vector2 scaleBulletRight{0.7f, 0.7f};
  Vector2 scaleBulletLeft{-0.7f, 0.7f};
  Handle<GameObject> posFire;
  std::string attackAnim = "attack";

  // The skill animation's event throws the blade.
  void HandleEvent(TrackEntry& entry, const AnimationEvent& event);

 protected:
  void OnStart() override;
  void Attack() override;
  void SpecialSkill() override;

 private:
  Routine Shot();

  Subscription onEvent_;
};

}  // namespace game
