#pragma once
#include <array>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "game/data/CampaignTables.hpp"
#include "game/menu/ListViews.hpp"

class CanvasGroup;
class Image;
class ScrollRect;
class Text;

namespace game {

// The campaign screen of the main screen: the worlds unlocked so far, the nine levels of the world
// shown with their stars, the world's star bar with its three bags, the level detail (missions,
// rewards, the player's team with its lead) and the choice of the level the next battle plays.
// THIS is the screen of the running main screen.
class ClickCampaignSetting : public Behaviour {
 public:
  static inline Handle<ClickCampaignSetting> THIS;
  static constexpr int kWorldCount = 4;
  static constexpr int kLevelsPerWorld = 9;
  static constexpr int kBagCount = 3;
  static constexpr int kSlotCount = 3;
  static constexpr float kRowHeight = 110;
  // The scroll position that shows the last level row.
  static constexpr float kLastRowScroll = 550;
  // The star bar is full from this many stars on.
  static constexpr float kStarsForFullBar = 24;
  static constexpr const char* sprDone = "sprDone";
  static constexpr const char* sprCurrent = "sprCurrent";

  Handle<CanvasGroup> cgCampaignSetting, cgCampaignShowInfor, cgPopupStarReward, canvasGroupWarningEditMecha;
  std::array<Handle<GameObject>, kWorldCount> objLocksWorld;
  std::array<Vector2, kWorldCount> posCampaignInWorld{};
  Handle<GameObject> objChapterSelected;
  Handle<Text> txtChapter, txtChapter1;
  // The level rows.
  std::array<Handle<Image>, kLevelsPerWorld> btnFightRenders;
  std::array<Handle<Text>, kLevelsPerWorld> txtNumberMaps;
  std::array<Handle<GameObject>, kLevelsPerWorld> objLockInScrollMaps;
  // Children 0, 1 and 2: the stars of the first clear, the time and the health.
  std::array<Handle<GameObject>, kLevelsPerWorld> objParrentLockStar;
  Handle<ScrollRect> recScrollCampaign;
  // The star bar.
  Handle<Image> imgSliderProgress;
  std::array<Handle<GameObject>, kBagCount> objStarProgressActives, objBagRewards;
  // The level detail.
  Handle<Text> txtnumberMap, txtTimeMission, txtTakeDameMisson, txtRewardCampaign;
  std::array<Handle<GameObject>, 3> objStarComplete;
  // The preview of the player's team, by slot.
  std::array<Handle<GameObject>, kSlotCount> objSlotCharacters, objHightLights;
  std::array<ListViews::MechaCard, kSlotCount> slotCards;
  // The bag popup: the main reward (an amount, or a capsule's picture and count) and the experience item.
  Handle<Text> txtRewardResource, txtNumberRewardLeft, txtNumberRewardRight;
  Handle<Image> imgRewardLeft, imgRewardRight;

  int numberCampaignWorldClicked = 0;
  int oldFirstCharacter = -1;
  RewardStar reward1, reward2;
  int typeGacha = 0;
  bool isHaveGacha = false;

  void CampainSetting();
  void ClickCampaignWorld(int numberMap);
  void ClickBtnMapInScroll(int number);
  void GetStar(int number);
  void ClickOkGetStarReward();
  void ChangeFirstPlayer(int number);
  void ChangeUIPlayerTeam();
  void SetUpScrollMap(int world);

  // How many of a world's bags the stars have reached (they open at 5, 16 and 24).
  static int MilestonesReached(int stars);

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool WorldUnlocked(int world) const;
  void ShowBags(int world, int stars);
  void ShowLead(int slot, bool on);
  Subscription teamChanged_;
  // A bag taken and not yet confirmed.
  bool rewardShown_ = false;
};

}  // namespace game
