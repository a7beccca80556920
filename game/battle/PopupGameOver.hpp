#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

class Image;
class Text;

namespace game {

class DatabaseManager;

// The battle's results screen: what the player takes home after a raid or a campaign level, paid
// into his records with the team's experience and level-ups, and the buttons that leave the battle.
class PopupGameOver : public Behaviour {
 public:
  static constexpr int kRows = 3;

  Handle<Text> txtResources, txtExps, txtRewardResource, txtExpRewards, txtMission;
  Handle<GameObject> objWinCampaign, objWinRaiding, btnWin;
  std::array<Handle<GameObject>, kRows> objCharacter;
  std::array<Handle<Image>, kRows> imgCharacter, imgSliderExp;
  std::array<Handle<Text>, kRows> txtCurrentLevel;
  std::vector<Handle<GameObject>> objStarActiveMission, objStarActivePopup;

  // The lose view; isLoseFindMacth (raids only) also tells the defender.
  void ShowLose(bool isLoseFindMacth);
  // The raid win view: the defender's league reward moves to the player.
  void CheckRecieveChipFromFinding();
  // The campaign win view: missions, stars and the level's reward.
  void CheckRecieveRewardCampaign();

  // Scene buttons.
  void Win();
  void Lose();
  void EditMap();
  void ReloadScene();

  // Set once the reward of the shown view is paid and saved (tests and the leave button).
  bool isRewardPaid() const { return rewardPaid_; }

 private:
  Routine CountExperience(float gain, bool divideByTeam);
  Routine RaidReward();
  Routine CampaignReward(int golds, int gems, int chips, float expCharacter);
  Routine HeadlineStars(int count);
  Routine ShowMissionStars(bool time, bool dame);
  void SetRewardTexts(int golds, int chips, int gems);
  void PayPickups(DatabaseManager& db, int golds, int gems, int chips);

  bool viewShown_ = false;
  bool rewardPaid_ = false;
};

}  // namespace game
