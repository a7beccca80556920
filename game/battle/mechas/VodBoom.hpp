#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"

class Rigidbody2D;
class SkeletonAnimation;
class TrackEntry;

namespace game {

// Vod's bomb: it explodes once, on a creep or when its 5 s fuse ends, and a team switch takes
// it off the field. The explosion's child hit box is tagged "HitBoxVodBoom".
class VodBoom : public Behaviour {
 public:
  static constexpr float kFuseSeconds = 5;

  Handle<SkeletonAnimation> skeletonAnim;
  std::string idle = "idle", mix = "mix", explosion = "explosion";
  bool isExplosion = false;
  Handle<Rigidbody2D> rig;
  Handle<GameObject> hitBox;  // shown only while it explodes

  // Handler of the battle's switch event while the bomb is shown.
  void ChangePlayer();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter2D(Collider2D& other) override;

 private:
  void Explode();
  void OnComplete(TrackEntry& entry);

  Subscription onChange_, onComplete_;
};

}  // namespace game
