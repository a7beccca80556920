#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "game/data/LeagueTables.hpp"

class Button;
class CanvasGroup;
class Image;
class Text;
class Transform;

namespace game {

class DatabaseManager;

// The top bar of the meta game and the game-wide wallet: every grant or spend of gold, gems and
// nano chips goes through it, changing the record, sending the field and counting the shown
// number to its new value. One bar lives for the whole run in Master::m_TopPanelController.
class TopPanelController : public Behaviour {
 public:
  Handle<Text> txtCoins, txtGems, txtChips, txtTabName;
  Handle<GameObject> objCharacterInfor, objBack, objTopPanel;
  Handle<Button> btnBack;
  Handle<Text> txtNamePlayer, txtPoint, txtLevelPlayer, txtExp;
  Handle<Image> imgRanking, imgExp;
  // The level reward popup.
  Handle<CanvasGroup> cgPopupRewardReputation;
  Handle<GameObject> objPacks;
  Handle<Text> txtNumberPack, txtResourceReputation;
  Handle<Image> imgPack;
  Handle<Button> btnCollectGacha;
  Handle<CanvasGroup> cgNotEnoughResources;
  // The toast and the group its show animation fades.
  Handle<Text> txtWarning;
  Handle<CanvasGroup> animatorWarning;
  Handle<CanvasGroup> cgThis;

  ReputationLevel currentRepu;
  bool reputationPending = false;  // the shown reward is not collected yet
  // Capsules still to open from level rewards.
  int numberPack = 0;

  // Grants: with the effect the amount flies from trnStartPos and lands (record, save, count)
  // kFlightSeconds of real time later; without it at once. A negative amount is refused.
  void IncreaseGold(int numberGolds, bool isHaveEffect, Transform* trnStartPos);
  void IncreaseGem(int numberGems, bool isHaveEffect, Transform* trnStartPos);
  void IncreaseChip(int numberChip, bool isHaveEffect, Transform* trnStartPos);
  // Spends at once; false (nothing spent, an error logged) when the balance is short or the
  // amount negative, so a balance never goes below 0.
  bool DecreaseGold(int numberGolds);
  bool DecreaseGem(int numberGems);
  bool DecreaseChip(int numberChip);

  // Where a UI element or a scene object stands in the world, where collect effects start and land.
  static Vector2 WorldPointOf(Transform& transform);

  void ShowMessage(const std::string& text);
  void NotEnoughResource();
  // 1 on, 0 off (with the tab title shown by the back button), anything else leaves it.
  void TurnOnOffCharacterInfor(int isOn, const std::string& tabName);
  void TurnOnOffTopPanel(int isOn);
  // At most one level per call, when the experience is above the level's need.
  void CheckLevelUp();
  // The experience the current level needs; a level outside the table never rises.
  int GetMaxExp() const;
  void ConfirmReputationReward();
  void InitInfor();

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static constexpr float kWaitTime = 0.05f;
  static constexpr float kFlightSeconds = 1.8f;
  static constexpr int kStepsPerCount = 10;
  static constexpr float kCountScale = 1.1f;
  static constexpr float kCountScaleSeconds = 0.1f;
  static constexpr float kToastSeconds = 2.0f;
  // Levels above this one never rise.
  static constexpr int kLastLevelThatRises = 50;
  static constexpr int kNoLevelUp = 2147483647;
  // A level reward's capsule opens into this many items.
  static constexpr int kDrawsPerCapsule = 3;

  enum class Currency { Gold, Gem, Chip };

 private:
  void Increase(Currency currency, int amount, bool isHaveEffect, Transform* trnStartPos);
  bool Decrease(Currency currency, int amount);
  Routine Count(Currency currency, int amount, int sign);
  Text* TextOf(Currency currency) const;
  void ShowLevel();
  void ShowRewardReputation();
  bool IsTheBar() const;

  Subscription infoSubscription_, panelSubscription_;
};

}  // namespace game
