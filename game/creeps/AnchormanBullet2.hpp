#pragma once
#include "game/creeps/AnchormanBullet.hpp"

namespace game {

// The evolved thrower's bomb: it lies where it lands and bursts 2 s later, at once when the
// mecha touches it. Only the mecha's touch hurts.
class AnchormanBullet2 : public AnchormanBullet {
 public:
  static constexpr float kFuseSeconds = 2;

  void Awake() override;
  void OnEnable() override;

 protected:
  void BulletCollison() override;
  void BulletCollisionPlayer() override;

 private:
  Routine Fuse();

  float gravityScale_ = 1;
};

}  // namespace game
