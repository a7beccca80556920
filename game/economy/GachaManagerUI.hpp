#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"

class Button;
class CanvasGroup;
class Image;
class SkeletonAnimation;
class Text;
class Transform;

namespace game {

struct SlotGacha;
struct TeleportBuilding;
struct CreateGachaInfor;

// The Fusion Core page of the main screen: chip packs dragged onto timed production slots, their
// confirmation, countdowns, speed-up and opening, the core's red dot, and the upgrade tab that raises
// the core's level. The page's lists and timers are the live state from its set-up on; the "gacha"
// record changes together with them.
class GachaManagerUI : public Behaviour {
 public:
  static inline Handle<GachaManagerUI> THIS;
  static constexpr int kSlotCount = 4;
  static constexpr int kPackCount = 4;
  // A capsule takes this many items, one less when it lost one.
  static constexpr int kItemsPerCapsule = 3;
  // One gem per whole 12 minutes left.
  static constexpr int kSecondsPerSpeedUpGem = 720;
  // The drag hint needs more chips than this; the red dot of a free slot this many.
  static constexpr int kChipsForHint = 50;
  static constexpr int kLastLevel = 15;
  static constexpr const char* kPrefsKey = "GachaManager";
  static constexpr const char* kTutorialTweenId = "Tutorial";

  int typeGacha = 0;
  int indexGachaChoosed = -1;
  int indexGachaRuning = -1;
  std::vector<int> intListGachaRunnings;
  // Seconds left per slot; the hub takes time away off them (PauseTimers) while the page lives.
  std::vector<double> gameTimers = std::vector<double>(kSlotCount, 0);
  std::vector<double> totalTimeNeedRunGachas = std::vector<double>(kSlotCount, 0);
  int gemSpeedUp = 0;
  int numberSlotUnlock = 0;
  int numberTypeGachaUnlock = 0;

  // The slots; a slot's first child is what it holds (lock, pack image, or nothing when free).
  std::array<Handle<GameObject>, kSlotCount> transformSlotGachas;
  std::array<Handle<Image>, kSlotCount> imgGachaRunnings;
  // Each slot's time display; its first child is the slot's progress bar.
  std::array<Handle<GameObject>, kSlotCount> objTimeGachaComplete;
  std::array<Handle<CanvasGroup>, kPackCount> cgSlotGachaScrolls;
  std::array<Handle<GameObject>, kPackCount> objLockTeckGachas;
  std::vector<std::string> sprGachas, names;
  std::vector<std::string> stringInforUnlock;
  Handle<Text> txtInforUnlock;
  // The selected slot's panel.
  Handle<GameObject> objGachaChoosed;
  Handle<Text> txtTimeRunning, txtNameGachaType;
  Handle<GameObject> objBtnSpeedUp;
  Handle<Text> txtFreeSpeedUpOrPrice;
  Handle<GameObject> objHightLight;
  // The start confirmation.
  Handle<CanvasGroup> cgPopupConfirm;
  Handle<Text> txtName, txtNumberChips, txtETA;
  Handle<Image> imgIconConfirm;
  // The speed-up confirmation.
  Handle<CanvasGroup> cgSpeedUpConfirm;
  Handle<Text> txtGemsSpeedUp;
  Handle<GameObject> dotObjectGacha;
  Handle<GameObject> handTutorial, startPointTutorial;
  Handle<SkeletonAnimation> skeletonGraphics, skeletonGraphicsDropGachaFx;
  Handle<CanvasGroup> csPopupGachaOpen;
  Handle<Button> btnCollectGacha;
  AudioClip gachaSetAudio, oepnGachaAudio;

  // The upgrade tab.
  Handle<CanvasGroup> cgPackage, cgUpgrade;
  Handle<GameObject> objHighLightPackage, objHighLightUpgrade;
  Handle<Text> txtLevel, txtTime, txtSlot, txtPackLevel, txtGems, txtLevelGacha;
  Handle<GameObject> objUpgrade, objFull, objLockUpgrade;
  Handle<SkeletonAnimation> skeletonGraphicsUpgrade, skeletonGRUnlockNewSlot;

  // Set-up: the slots from the level and the stored capsules.
  void Init();
  void CheckTimeGacha();
  // Pack rows take input only when affordable; with isHaveTut the hint points at the first free slot.
  void CheckNotEnoughChips(bool isHaveTut);
  void ShowDragGacha(int slot);
  // A pack dropped on slot waits for its confirmation.
  void ShowUiConfirmGacha(int slot);
  void Confirm();
  void NotConfirm();
  void GachaClick(int slot);
  void ShowSpeedUpPanel();
  void ConfirmSpeedUp();
  void NotConfirmSpeedUp();
  void CheckNotificationGacha();
  void BackMainMenu();
  // The two tabs, the preview of level and the upgrade.
  void ClickPackage();
  void ClickUpgrade();
  void ShowUIUpgrade(int level);
  void UpgradeGacha();

  // "h:mm:ss" of a production time, the hours modulo 24; below 0 reads as 0.
  static std::string TimeText(double seconds);
  // The gem price of a speed-up with this much time left.
  static int SpeedUpPrice(double secondsLeft);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // The countdown of slot s, once a second in real time; a restart of the slot ends the old chain.
  void ShowTime(int slot, int run);
  void StartCountdown(int slot);
  void OpenCapsule(int slot);
  void ShowSpeedUpLabel();
  void MoveHighlight(int slot);
  void ShowPanel(bool on);
  void HideUnlockText();
  void PointHand(int slot, float seconds, int loops);
  Transform* SlotChild(int slot) const;
  // Frees the slot now (the object goes at the end of the frame).
  void ClearSlot(int slot);
  bool Holds(int slot) const;
  SlotGacha* RecordOf(int slot);
  const TeleportBuilding* Level(int level) const;
  const CreateGachaInfor* Pack(int type) const;
  double ProductionSeconds(int type, int level) const;
  int CoreLevel() const;

  std::array<int, kSlotCount> countdownRuns_{};
  Subscription figureDone_, upgradeDone_, collectBack_;
};

}  // namespace game
