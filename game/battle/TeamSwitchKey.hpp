#pragma once
#include "engine/core/Component.hpp"

namespace game {

// The switch button of the battle screen and its key "ChangeHero": brings in the next living
// team member after the one on the field.
class TeamSwitchKey : public Behaviour {
 public:
  static constexpr const char* kButton = "ChangeHero";

  void Next();
  void Update() override;
};

}  // namespace game
