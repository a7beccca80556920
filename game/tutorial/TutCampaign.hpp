#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace game {

// The battle scene's tutorial controller as the battle and the bosses see it. It takes THIS
// when the scene starts at tutorial stage 1, 3, 7 or 9 and removes itself at any other stage;
// THIS reads null once a controller is gone, so callers test it. The hooks do nothing here;
// the tutorial overrides them.
class TutCampaign : public Behaviour {
 public:
  static inline Handle<TutCampaign> THIS;

  // First clear of a world's last level at stage 9, by world 0 to 3.
  bool isFirstRivovEvozi = false;
  bool isFirstDidirevIdidav = false;
  bool isFirstVuvuRurovoz = false;
  bool isFirstJungle = false;

  // Stage 1 and 3, when the first mecha is placed.
  virtual void StartCampaign() {}
  virtual void StartCampaignTwice() {}
  virtual void EndTutorial() {}
  // Entering a boss area: the boss's first line.
  virtual void BossTut1() {}
  virtual void TutRivovEvozi() {}
  virtual void TutDidirevIdidav() {}
  virtual void TutVuvuRurovoz() {}
  virtual void TutZuverIvida() {}
  // After a world's first clear.
  virtual void EndCampaign1() {}
  virtual void EndCampaign2() {}
  virtual void EndCampaign3() {}
  virtual void EndTutCampaign4() {}
  // A boss's death: its last line.
  virtual void BossTut2() {}
  virtual void RivovEvoziDie() {}
  virtual void DidirevIdidavDie() {}
  virtual void VuvuRurovozDie() {}
  virtual void ZuverIvidaDie() {}
  // The leave buttons after the first and second tutorial wins.
  virtual void CompleteTutorialCampaign() {}
  virtual void CompleteTutorialCampaignTwo() {}
  // The in-battle team panel at stage 3.
  virtual void ClickChangeCharacter() {}
  virtual void SelectedCharacter() {}

  void Start() override;
  void OnDestroy() override;

  static constexpr int kLevelsPerWorld = 9;
};

}  // namespace game
