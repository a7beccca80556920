#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Event.hpp"
#include "engine/physics/Layers.hpp"
#include "game/battle/mechas/PlayerController.hpp"

class Collider2D;
class TrackEntry;
struct AnimationEvent;

namespace game {

// Casts a magic shot on her attack animation's event, standing still while she casts; her
// skill strikes every foe around her.
class Zizur : public PlayerController {
 public:
  static constexpr float kCastSeconds = 2.0f / 3.0f;
  static constexpr float kSkillCooldown = 9;
  static constexpr float kSkillLockSeconds = 1.4f;  // real time
  static constexpr float kSkillRadius = 6;
  static constexpr std::size_t kMostStruck = 64;  // colliders one skill can strike
  static constexpr const char* kShotEvent = "Attack";
  static constexpr const char* kSkillEvent = "Attack2";

  AudioClip audioShoot, audioSpecialSkill, audioPrecast;
  Handle<GameObject> posFire;
  std::string attackAnim = "attack";
  LayerMask enemyMask = LayerMask::Of(Layers::kEnemy);
  Vector2 scaleBullet{0.7f, 0.7f};  // whatever the facing
  Vector2 offset{0, 0.5f};          // of a skill strike from the struck foe

  // The skeleton's events: "Attack" shoots, "Attack2" (the skill's) strikes around her.
  void HandleEvent(TrackEntry& entry, const AnimationEvent& event);
  void ShootTypeEnemy();

 protected:
  void OnStart() override;
  void Attack() override;
  void SpecialSkill() override;

 private:
  Routine Cast();
  void StrikeAround();

  Subscription onEvent_;
  std::vector<Collider2D*> struck_;  // the skill's query buffer, made once
};

}  // namespace game
