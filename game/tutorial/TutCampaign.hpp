#pragma once
#include <array>
#include <functional>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "game/tutorial/TutorialPanel.hpp"

class FollowCamera2D;
class Text;

namespace game {

// The battle scene's tutorial controller: the control lesson of the first battle (stage 1), the
// swap lesson (stage 3), the reminder of a battle started at stage 6, and at stage 9 the boss
// dialogues of a world's last level played before its first clear. It takes THIS when the scene
// starts at stage 1, 3, 6, 7 or 9 and removes itself (and the arrow) at any other stage; THIS
// reads null once it is gone, so callers test it. Every dialogue that stops time has a tap that
// starts it again.
class TutCampaign : public Behaviour {
 public:
  static inline Handle<TutCampaign> THIS;

  static constexpr int kLevelsPerWorld = 9;
  static constexpr int kBossCount = 4;
  static constexpr float kCameraWait = 1;
  static constexpr float kSwapListWait = 0.1f;
  static constexpr float kDeathLineLock = 0.5f;
  static constexpr float kSmoothFar = 0.3f;
  static constexpr float kSmoothNear = 0.02f;

  TutorialPanel panel;
  // The on-screen buttons the hand points at.
  Handle<GameObject> trnShowMove, trnShowJump, trnShowAttack, trnShowSpecial, trnDash;
  Handle<GameObject> objArrow, objExitPoint;
  Handle<GameObject> objChangeCharacter, parrentChangeMecha;
  Handle<GameObject> objBossTold;
  Handle<Text> txtBoss;
  Handle<GameObject> objLockClickTut, objShowSkipConversation;
  std::array<Handle<GameObject>, kBossCount> objSkeletonIdleBoss;
  Handle<FollowCamera2D> followCamera;

  // First clear of a world's last level at stage 9, by world 0 to 3.
  bool isFirstRivovEvozi = false;
  bool isFirstDidirevIdidav = false;
  bool isFirstVuvuRurovoz = false;
  bool isFirstJungle = false;

  int step = 0;

  void ClickObjectTut(int mstep, const char* text, bool isLeft, GameObject* objHighLight, bool isClick);
  void HandPointingObject(int mstep, const char* text, bool isLeft, GameObject* trnHighLight);
  void BackObjHightToParrent() { panel.BackObjHightToParrent(); }
  void DisablePanelTut() { panel.DisablePanelTut(); }
  void ActiveSkeleton(int index);

  // The tap on the dim panel.
  void CompleteStepPanel();

  // Stage 1, 3 and 6, once the first mecha is placed.
  virtual void StartCampaign();
  virtual void StartCampaignTwice();
  virtual void EndTutorial();
  // The first level's arrow reached.
  virtual void CollisionArrow();
  // Entering a boss area: the boss's first line.
  virtual void BossTut1();
  virtual void TutRivovEvozi();
  virtual void TutDidirevIdidav();
  virtual void TutVuvuRurovoz();
  virtual void TutZuverIvida();
  // After a world's first clear.
  virtual void EndCampaign1();
  virtual void EndCampaign2();
  virtual void EndCampaign3();
  virtual void EndTutCampaign4();
  // A boss's death: its last line.
  virtual void BossTut2();
  virtual void RivovEvoziDie();
  virtual void DidirevIdidavDie();
  virtual void VuvuRurovozDie();
  virtual void ZuverIvidaDie();
  // The results screen's win after the first and second tutorial battles.
  virtual void CompleteTutorialCampaign();
  virtual void CompleteTutorialCampaignTwo();
  // The in-battle team panel at stage 3.
  virtual void ClickChangeCharacter();
  virtual void SelectedCharacter();

  void Start() override;
  void OnDestroy() override;

 private:
  // Each tap handler says whether its sub-step had a row.
  bool CompleteStepControls();
  bool CompleteStepSwap();
  bool CompleteStepStellStorm();
  bool CompleteStepDidirevIdidav();
  bool CompleteStepVuvuRurovoz();
  bool CompleteStepZuverIvida();
  void StopTime();
  // Types a boss line on the real-time clock; onTyped runs once it is all there.
  void TypeBossLine(const std::string& line, float seconds, std::function<void()> onTyped);
  // A line set at once that cannot be closed for kDeathLineLock s of real time.
  void ShowDeathLine(const char* line, int stepAfter);
  void CloseDialogue(bool hideTalk);
  void SwapCameraTarget(GameObject* from, GameObject* to, float smoothness);
  void Bubble(int mstep, const char* text, bool isLeft);
  bool IsCampaignBattle() const;
  void RemoveArrow();

  bool pausedByDialogue_ = false;
  bool typing_ = false;
  bool lineLocked_ = false;
};

}  // namespace game
