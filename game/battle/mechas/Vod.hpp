#pragma once
#include <array>
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "game/battle/mechas/PlayerController.hpp"

namespace game {

// Fires a spread of three shots about once a second and lobs a bomb as its skill.
class Vod : public PlayerController {
 public:
  static constexpr float kVolleyEvery = 1;      // seconds between volleys
  static constexpr float kShotsDelay = 0.1f;    // from the volley's start to its shots
  static constexpr float kReloadDelay = 0.5f;   // the reload animation after the shot's
  static constexpr std::array<float, 3> kShotRise{2, 4, 6};  // vertical speeds of the three shots
  static constexpr float kSkillCooldown = 5;
  static constexpr float kBombDelay = 0.4f;

  AudioClip audioShoot, audioSpecialSkill;
  Vector2 scaleBulletRight{0.7f, 0.7f};
  Vector2 scaleBulletLeft{-0.7f, 0.7f};
  float timeReShoot = 1;  // seconds since the last volley
  std::string attackVod = "attack", vodReload = "reload";
  Handle<GameObject> posFire, posVodBoom;

  // One volley.
  void AttackAction();

 protected:
  void Attack() override;
  void SpecialSkill() override;

 private:
  void FireVolley();
  void ThrowBomb();
};

}  // namespace game
