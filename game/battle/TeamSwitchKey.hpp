#pragma once
#include "engine/core/Component.hpp"

namespace game {

// The desktop key "ChangeHero" beside the switch button: brings in the next living team member
// after the one on the field without opening the team panel.
class TeamSwitchKey : public Behaviour {
 public:
  static constexpr const char* kButton = "ChangeHero";

  void Next();
  void Update() override;
};

}  // namespace game
