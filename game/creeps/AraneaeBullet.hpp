#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

class Rigidbody2D;
class SkeletonAnimation;

namespace game {

class PlayerController;

// The spider's web: it flies for at most 2 s, then lies where it landed for 5 s. A mecha that
// touches it is held fast for 2 s; the mecha's attacks can shoot a lying web to pieces. Pooled.
class AraneaeBullet : public Behaviour {
 public:
  static constexpr float kFlightSeconds = 2;
  static constexpr float kLieSeconds = 5;
  static constexpr float kHoldSeconds = 2;
  static constexpr float kEffectScale = 0.7f;

  std::string bullet = "bullet", explosion = "explosion";  // flying, lying
  Handle<Rigidbody2D> rig;
  Handle<SkeletonAnimation> skeleton;
  bool stateShoot = false;  // flying
  float health = 0;         // what it can take
  Handle<GameObject> playerTransform;
  Handle<PlayerController> player;  // the mecha it holds, or the one on the field when shown
  bool isExplosion = false;         // shot to pieces

  // Turns the web to face its flight and sends it off.
  void Shoot(Vector2 velocity);
  // Handler of the battle's end while the web is shown.
  void PlayerDeath();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;

 private:
  void Land();
  void Hold(PlayerController* mecha);
  void TakeHit();
  void Release();
  void Vanish();
  // Runs action after seconds of game time on the game hub, while this showing of the web lasts.
  template <typename Action>
  void Later(float seconds, Action action);

  int showing_ = 0;  // counts the times it was shown: a delay of an earlier shot leaves a new one alone
  Subscription onBattleEnd_;
};

}  // namespace game
