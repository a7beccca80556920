#pragma once
#include <array>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

class Button;
class CanvasGroup;
class Text;

namespace game {

class DailyItem;

// The daily quest page of the main screen: the nine quests sorted (claimable first, claimed last),
// claimed one by one or all at once, and a "GO" button that leads to where each is advanced.
class DailyQuest : public Behaviour {
 public:
  static inline Handle<DailyQuest> THIS;
  static constexpr int kQuestCount = 9;
  static constexpr int kStateClaimable = 0, kStateRunning = 1, kStateClaimed = 2;

  std::array<Handle<DailyItem>, kQuestCount> listObjItemDaily;
  Handle<Text> txtQuestDone;
  Handle<Button> btnClaimAll;
  Handle<GameObject> dotObj;
  // Button pictures: 0 for GO, 1 for CLAIM; status pictures: 0 not done, 1 done.
  std::array<std::string, 2> sprBtn{"btnGo", "btnClaim"};
  std::array<std::string, 2> sprCompleteOrNot{"questOpen", "questDone"};
  // The reward animation ("Play") and its text.
  Handle<CanvasGroup> animatorCollect;
  Handle<Text> txtNotification;

  void CheckDailyQuest();
  void InitData();
  void GetRewardClaim(int quest);
  void ClickClaimAll();

  void Awake() override;
  void OnDestroy() override;

 private:
  bool AnyClaimable() const;
  void ShowClaimAll(bool on);
  void PlayReward(const std::string& text);
  void Pay(int gold, int gems);
};

}  // namespace game
