#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace game {

// The main screen's tutorial controller as the frame sees it: hooks called at fixed tutorial
// stages. Each does nothing here; the tutorial overrides them. THIS reads null once the
// controller is gone, so callers test it.
class TutorialMainScene : public Behaviour {
 public:
  static inline Handle<TutorialMainScene> THIS;

  // Sub-step 7: on to "Let’s put character in your team".
  virtual void ClickBackInTeam() {}
  // Sub-step 11: on to the campaign fight button.
  virtual void ClickBackToFight() {}
  // Sub-step 3: stage 5, the capsule tutorial.
  virtual void ClickBack() {}
  // Sub-step 9: stage 6, the base-building tutorial.
  virtual void CompleteGacha() {}
  // On to "Overview of opponent's map".
  virtual void FindAnother() {}
  // The main screen's buttons, each called at the stage that teaches it; ClickFight at any stage
  // (it knows its own).
  virtual void ClickEditTeam() {}
  virtual void ClickFight() {}
  virtual void ClickGacha() {}
  virtual void ClickEditBase() {}
  virtual void ClickPvp() {}
  virtual void ClickShop() {}
  // The first opening of the base panel's boss rooms.
  virtual void ClickBossRoom() {}
  // Stage 5, the Fusion Core: a pack dropped, its start, the speed-up popup, the opening, the popup's
  // close control.
  virtual void HighLightConfirmRunGacha() {}
  virtual void ShowSpeedUp() {}
  virtual void ClickedSpeedUp() {}
  virtual void OpenGacha() {}
  virtual void HighLighBack() {}
  // The roster screen's lesson: a card's unit panel, its level-up with the largest item, and a
  // team filled by dragging.
  virtual void ClickCharacter() {}
  virtual void ClickLevelUp() {}
  virtual void ClickMaxExp() {}
  virtual void ClickConfirmUpgrade() {}
  virtual void CompleteDragCharacter() {}
  // The campaign screen: its opening at stage 0, the story of worlds 2 to 4 at stage 9, a level
  // tapped at stages 0 and 2, a star bag taken and confirmed at stage 4.
  virtual void StepClickCampaignMenu() {}
  virtual void FirtCampaign2() {}
  virtual void FirstCampaign3() {}
  virtual void FirstCampaign4() {}
  virtual void ClickSmallFight() {}
  virtual void ClickSmallFightTwice() {}
  virtual void ClickGetRewardCampaign() {}
  virtual void HightLightBackReward() {}

  // The sub-step of the running stage's lesson.
  int step = 0;

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
