#pragma once
#include <array>
#include <string>

#include "engine/core/Object.hpp"

class GameObject;
class Image;
class Text;

namespace game {

// The player's team as a panel shows it beside something else (find-match's raid, the base
// panel's defence): a slot per team place with the member's portrait, health bar and text,
// level and star marks, and the lead's mark. Filled from the roster on every team change.
struct TeamView {
  static constexpr int kSlotCount = 3;
  static constexpr int kStarMarks = 5;

  std::array<Handle<Image>, kSlotCount> imgTeamSelects, imgSliderHealths;
  std::array<Handle<Text>, kSlotCount> txtHealthsTeam, txtLevelCharacters;
  std::array<Handle<GameObject>, kSlotCount> objSlotCharacters;
  std::array<std::array<Handle<GameObject>, kStarMarks>, kSlotCount> objStars;
  std::array<Handle<GameObject>, kSlotCount> objSlotTeamManagersHighLight;  // the lead's mark
  int oldFirstCharacter = -1;  // the slot whose lead mark is shown
  std::string levelLabel = "lv.";

  // Each member at its slot, the lead mark at the record's lead, the empty slots hidden.
  void ChangeUIPlayerTeam();
  void MarkLead(int slot, bool on) const;
};

}  // namespace game
