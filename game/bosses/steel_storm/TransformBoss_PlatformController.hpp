#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace game {

// The two floating platforms of Rivov Evozi's arena: hidden while the flying form uses a skill,
// placed anew at the same height and apart from each other each time they are shown.
class TransformBoss_PlatformController : public Behaviour {
 public:
  static constexpr float kHeight = 8;

  std::vector<Handle<GameObject>> listTransformBoss_BrokenPlatformController;  // platform 0 and 1
  float sizePlatform = 3;
  float minX = 0, maxX = 0;

  void DisablePlatform();
  void RandomNewPos(int idBrokenPlatform);
  bool isDisable() const { return isDisable_; }

  // Where the other platform goes for draw r (0 to 9) with one platform at x0: at least
  // sizePlatform away, on the right for draws below 6 unless only the left has room.
  float OtherX(float x0, int r) const;

  void OnEnable() override;

 private:
  void Place(int id, float x);
  bool isDisable_ = false;
};

}  // namespace game
