#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"

class SkeletonAnimation;

namespace game {

// The lead mecha's figure on the main screen, in its skin: it follows every change of the team
// while it is active.
class PlayerUITab : public Behaviour {
 public:
  Handle<SkeletonAnimation> skeletonGraphics;
  // Not read.
  bool idle = false;

  // The mecha in the lead's slot, or the figure hidden without one.
  void ChangeUIPlayerTeam();
  // With team members and no mecha in the lead's slot, the first member of the roster shows
  // (and leads, in memory only).
  void CheckIsHaveCharacter();
  void ChangeSkinsGraphics(const std::string& skin);

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void Show(bool shown);
  Subscription teamChange_;
};

}  // namespace game
