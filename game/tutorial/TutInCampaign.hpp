#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace game {

// The first level's arrow and its trigger: the mecha reaching it tells the battle lesson once.
class TutInCampaign : public Behaviour {
 public:
  static constexpr const char* kPlayerTag = "Player";

  int stepTut = 0;
  std::vector<Vector2> posAppears;

  void OnEnable() override;
  void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace game
