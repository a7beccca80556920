#pragma once
#include <array>
#include <functional>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "game/tutorial/TutorialPanel.hpp"

class SkeletonAnimation;
class Text;

namespace game {

// The main screen's tutorial controller: the lessons of stages 0, 2, 4, 5, 6 (the base screen),
// 7 and 8, the unlock effect of the Fusion Core, the base and the raid, the tutorial's analytics
// and, after the tutorial, the story panels between campaign worlds. It registers as THIS when
// it wakes, before the hub starts (which may call its hooks), and THIS reads null once it is
// gone; every caller tests it. A hook at a sub-step other than its guard does nothing. The
// hooks are virtual so that tests can record what the screens call.
class TutorialMainScene : public Behaviour {
 public:
  static inline Handle<TutorialMainScene> THIS;

  static constexpr float kUnlockSeconds = 3.433f;
  static constexpr float kOpenPanelDelay = 0.03f;
  static constexpr const char* kUnlockAnimation = "animation";
  static constexpr const char* kStoryKeys[3] = {"FirstCampaign2", "FirstCampaign3", "FirstCampaign4"};

  TutorialPanel panel;
  std::array<Handle<GameObject>, 9> objLockMainMenus;  // entries 1 to 8

  // Stage 0.
  Handle<GameObject> objClickCampaign, objChooseSmallCampaign, objMissionCampaign, objFightCampaign;
  // Stage 2.
  Handle<GameObject> objChosseSmallCampaign2, objEditTeam, objLevelUp, objExpMax, objConfirmUpLevel, objClickBack,
      objUpgradeInTeam;
  // Stage 4.
  Handle<GameObject> objRewardCampaign;
  // Stage 5.
  Handle<GameObject> objClickGacha, objClickConfirm, objClickSpeedUp, objClickConfirmSpeedUp;
  // Stage 6.
  Handle<GameObject> objBuildBase, trnUsedTheme, objBossRoom, trnUsedBossRoom, trnTestBoss, objTestBase;
  // Stage 7.
  Handle<GameObject> objPvp, trnMapPvp, trnBossPvp, trnEditTeamPvp, trnSkip, objFightPvp;
  // Stage 8.
  Handle<GameObject> objOpenCapsult, objTabCapsult, objBuyCapsult;
  // The unlock effect.
  Handle<SkeletonAnimation> skeletonOpenMainMenu;
  Handle<GameObject> objLockOpen;
  // The story's boss talk.
  Handle<GameObject> objBossTold;
  Handle<Text> txtBoss;

  // The sub-step of the running stage's lesson.
  int step = 0;

  // Panel operations with this controller's sub-step.
  void SetUpTutorial(int mstep, const char* text, bool isLeft, GameObject* objHighLight);
  void HandPointingObject(int mstep, const char* text, bool isLeft, GameObject* trnHighLight);
  void BackObjHightToParrent() { panel.BackObjHightToParrent(); }
  void DisablePanelTut() { panel.DisablePanelTut(); }

  // The tap on the dim panel.
  void CompleteStepPanel();

  // Stage 0: the campaign screen, its first level, the fight.
  virtual void StepClickCampaignMenu();
  virtual void ClickSmallFight();
  virtual void ClickFight();
  // Stage 2: the second level, the team screen and its level-up, the team, the way back.
  virtual void ClickSmallFightTwice();
  virtual void ClickEditTeam();
  virtual void ClickCharacter();
  virtual void ClickLevelUp();
  virtual void ClickMaxExp();
  virtual void ClickConfirmUpgrade();
  virtual void ClickBackInTeam();
  virtual void CompleteDragCharacter();
  virtual void ClickBackToFight();
  // Stage 4: the star reward and the way back.
  virtual void ClickGetRewardCampaign();
  virtual void HightLightBackReward();
  virtual void ClickBack();
  // Stage 5: the Fusion Core.
  virtual void ClickGacha();
  virtual void HighLightConfirmRunGacha();
  virtual void ShowSpeedUp();
  virtual void ClickedSpeedUp();
  virtual void OpenGacha();
  virtual void HighLighBack();
  virtual void CompleteGacha();
  // Stage 6: the base screen.
  virtual void ClickEditBase();
  virtual void ClickBossRoom();
  // Stage 7: the raid.
  virtual void ClickPvp();
  virtual void FindAnother();
  // Stage 8: the shop's gift.
  virtual void ClickShop();
  virtual void ClickTabCapsult();
  virtual void ClickBuyCapsult();
  // Stage 9: the story panels after the first, second and third world.
  virtual void FirtCampaign2();
  virtual void FirstCampaign3();
  virtual void FirstCampaign4();

  void CheckTutorial();
  void StartTutorialGacha();
  void StartBuildBase();
  void StartPvp();
  void StartOpenCapsult();
  void ShowEffectUnlock(GameObject* at, std::function<void()> onComplete);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void CampaignCompleteStep0();
  void CampaignCompleteStep1();
  void CompleteGachaStep();
  void CompleteBuildBaseStep();
  void CompletePvpStep();
  void CompleteStepOpenCapsult();
  void CompleteStartCampaign2();
  void CompleteStepCampaign3();
  void CompleteStepCampaign4();
  // Whether the story key was still 0; it is 1 afterwards.
  static bool TakeStoryKey(const char* key);
  void After(float seconds, std::function<void()> action);
};

}  // namespace game
