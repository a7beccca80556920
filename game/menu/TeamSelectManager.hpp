#pragma once
#include <array>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "game/menu/CardDrag.hpp"

class Button;
class CanvasGroup;
class Image;
class SkeletonAnimation;
class Text;
class Toggle;
class Transform;

namespace game {

struct ElementCharacter;
struct PlayerData;

// The roster screen ("Team Selected"): which mecha sits in which of the three team slots, which
// slot leads, the health the roster regains while the main screen is up, and the screen itself:
// the cards, the lead's display, the unit panel with its growth, sale, repair and chip slots.
// THIS is the screen of the running main screen. Mechas are named by their ObjectId.
// Sources: the team rules here, the screen in TeamSelectScreen.cpp, the unit panel in
// TeamSelectUnit.cpp, growth, sale and repair in TeamSelectGrowth.cpp, chips in TeamSelectChips.cpp.
class TeamSelectManager : public Behaviour {
 public:
  static inline Handle<TeamSelectManager> THIS;
  static constexpr int kSlotCount = 3;
  static constexpr int kStarMarks = 5;
  static constexpr int kChipSlots = 4;
  static constexpr int kChipKinds = 3;
  static constexpr int kItemKinds = 3;
  static constexpr int kRequireMarks = 4;
  static constexpr int kMaxStar = 5;
  static constexpr int kLevelsPerStar = 10;
  // One regeneration step every this many seconds pays max / kRegenShare to every mecha.
  static constexpr float kRegenPeriod = 30;
  static constexpr float kRegenShare = 50;
  // The sale price is drawn from 0 up to this, excluded.
  static constexpr int kSalePriceBound = 1000;
  // A repair from nothing costs this many gems; at tutorial stage kFreeRepairStage it is free.
  static constexpr float kRepairGemsForAll = 10;
  static constexpr int kFreeRepairStage = 6;
  // The tab and catalogue gates of the tutorial, and the stage from which a drop swaps.
  static constexpr int kStageLearnTeam = 2;
  static constexpr int kStageSwap = 6;
  static constexpr int kStageOpenLeadPanel = 7;
  static constexpr float kHandSeconds = 0.5f;
  static constexpr float kCatalogueStars = 5;
  static constexpr int kCatalogueLevel = 50;

  // Every card redraws; a mecha left the roster; a mecha left its slot other than by a drag.
  static inline Event<> OnChangeUI;
  static inline Event<int> OnDissmiss;
  static inline Event<int> OnBackCollect;

  // ---- Team rules ----
  int indexSelectedFirt = -1;
  int numberCharacterUse = 0;
  std::vector<int> listIndexCharacterTeam;  // occupied slots, in the order they were filled
  int idCharacterDrag = 0;
  // The mecha shown in the unit panel (by ObjectId: sorting moves the roster's entries) and its kind.
  std::optional<int> character;
  const PlayerData* data = nullptr;
  float timeRegen = 0;
  bool isDragging = false;
  int sortType = 0, isHighSort = 0;

  bool CheckIsHaveCharacter();
  void ReturnIndexSelectedFirst();
  void ShowInformationCharacterUsingChoosed(int slot, bool saveList);
  void ClickChooseCharacter(int slot);
  void ChangeFirstPlayerUI(int slot);
  void ShowDropCharacterIn(int slot);
  void Dismiss(int slot);
  void DiMissCharacter();
  void CallBackCollect(int objectId) { OnBackCollect.Raise(objectId); }
  void ChangeUI() { OnChangeUI.Raise(); }
  void NotHaveCharacter();
  void ShowNotHaveCharacter();
  void ShowCannotDismiss();
  void ShowPopupNeedRegens();
  void CheckRegens();

  // ---- The screen (TeamSelectScreen.cpp) ----
  // The three team slot objects (sibling index = slot) and the roster list's "Content".
  std::array<Handle<GameObject>, kSlotCount> parrentSlotImgs;
  Handle<GameObject> parrentScroll;
  Handle<CanvasGroup> cgContentCharacter;
  // The lead highlight of each slot.
  std::array<Handle<GameObject>, kSlotCount> objHightLight;
  // The lead display.
  Handle<SkeletonAnimation> skeletonGraphicsTeamSelect;
  std::array<Handle<GameObject>, kStarMarks> objStars;
  Handle<Text> txtNameTeam, txtLevelTeam, txtExpTeam, txtAtkTeam, txtStaTeam;
  Handle<Image> imgExpTeam;
  // Sort toggles in SortType order ("ToggleStar", "ToggleLevel", "ToggleHealth"), the directions
  // ("ToggleHigh", "ToggleLow"), the two tabs and their groups.
  std::array<Handle<Toggle>, 3> toggleGroupSortSetting;
  std::array<Handle<Toggle>, 2> toggleGroupSortExtends;
  std::array<Handle<Toggle>, 2> toggleGroupTabs;
  Handle<CanvasGroup> cgHaveTab, cgAllTab;
  // The catalogue page of one mecha kind at its best.
  Handle<CanvasGroup> cgCharacterHave;
  Handle<Button> btnNextHave, btnPrevHave;
  Handle<SkeletonAnimation> skeletonHave;
  Handle<Text> txtNameHave, txtLevelHave, txtHpHave, txtAtkHave, txtStaHave, txtSkillNameHave, txtSkillInforHave;
  int idCharacterHave = 1;
  // The pointing hand and the object at the point it starts from.
  Handle<GameObject> objHand, start;
  // The drag of a card, shared by the cards and the drop targets.
  CardDrag cardDrag{*this};

  // Builds the cards and the lead display from the roster.
  void InitUI();
  void ToggleValueChanged(Toggle& toggle);
  void ToggleValueExtend(Toggle& toggle);
  void ToggleTabChange(int index);
  void ClickCharacterHave(int kind);
  void NextCharacterHave();
  void PrevCharacterHave();
  void CreateNotHaveCharacter();
  void HaveCharacter();
  void TestMoveHandCharacter(Transform& target);
  void OnDragDelegate(int objectId);
  void RedColorSlotImage();
  void NormalColorSlotImage();
  void RedColorScrollRectImage();
  void NormalColorScrollRectImage();
  // The card of a mecha on the screen, or null.
  GameObject* CardOf(int objectId) const;
  // Whether no card is left in the roster list.
  bool ListIsEmpty() const;

  // ---- The unit panel (TeamSelectUnit.cpp) ----
  int isStatus_Chips_BiosClick = 0;
  std::array<Handle<CanvasGroup>, 3> cgStatus_Chip_Bios;
  Handle<GameObject> hightLightStatus, hightLightChips;
  Handle<CanvasGroup> cgroupUnit;
  Handle<SkeletonAnimation> skeletonRepair;
  std::array<Handle<GameObject>, kStarMarks> imgStars;
  Handle<Text> txtName, txtHp, txtLv, txtExp, txtSta, txtAtk, txtSkillInfor;
  Handle<Image> imgSliderHealth2, imgSliderLevel2, imgSkill;
  std::array<Handle<GameObject>, kChipSlots> imgLocks;
  std::array<Handle<Image>, kChipSlots> imgChipsInSlot;
  std::vector<int> sprChips;
  Color fadeColor{1, 1, 1, 0};
  Handle<GameObject> dotInforSpeedHeath, dotInforLevelUp, dotInforPromote;

  void ListenerButtonUnit(int objectId);
  void ClickUnit(int objectId);
  void SetupUiCharacterInUnit(int objectId);
  void ClickStatusPanel();
  void ClickChipsPanel();
  void ClickBiosPanel();
  void ClickSkeletonUnit();
  void ClosePanel();
  void CheckNotification();

  // ---- Level-up, promotion, sale and repair (TeamSelectGrowth.cpp) ----
  std::array<int, kItemKinds> expOfType{};
  std::array<int, kItemKinds> numberHave{}, numberUsing{};
  float totalExpReceive = 0;
  int oldLevel = 0, currentLevelReceive = 0;
  float currenExp = 0, currentExpSave = 0;
  int oldHp = 0, oldAtk = 0, oldSta = 0;
  int typeCharacterPromote = 0, starPromote = 0;
  std::vector<int> listIdObjectChoosed;
  std::vector<Handle<GameObject>> listObjectChoosed;
  int oldDismissClicked = -1;
  int sellCharacter = 0;
  int maxHealth = 0, numberGemsSpeedUp = 0;
  // Draws the sale prices.
  std::mt19937 random{std::random_device{}()};
  Handle<SkeletonAnimation> skeletonEffect;
  Handle<CanvasGroup> cgLevelUp, cgroupPromote, cgroupDismiss, cgRegenFullHealth;
  // The level-up popup.
  Handle<Image> imgCharacterLvUp, imgExpLvUp;
  std::array<Handle<GameObject>, kStarMarks> objStarsLvUp;
  std::array<Handle<Text>, kItemKinds> txtNumberUsing, txtNumberHave;
  std::array<Handle<Image>, kItemKinds> imgItemHave, imgItemUsing;
  std::array<Handle<GameObject>, kItemKinds> objDotItemHave;
  Handle<Text> txtExpReceive, txtExpLvUp, txtLvCompare, txtHpCompare, txtAtkCompare, txtStaCompare;
  Handle<Button> btnConfirmLvUp;
  // The promotion popup: the comparison, the mecha, the requirement marks and the candidate rows.
  Handle<Text> txtAtkPromote, txtStaPromote, txtHpPromote, txtNamePromote, txtLevelPromote, txtHealthPromote;
  Handle<Image> imgCharacterPromote, imgHealthPromote;
  std::array<Handle<Image>, kStarMarks> imgStarsPromote;
  Handle<GameObject> objStarPromote;
  std::array<Handle<Image>, kRequireMarks> imgRequirePromote;
  std::array<Handle<Image>, kRequireMarks> objCharacterSelectedPromote;
  Handle<GameObject> contentPromote;
  Handle<Button> btnPromote;
  std::string sprLockRequire = "lock", sprAddRequire = "add", sprStarUnlock = "star", sprStarLock = "star_off";
  // The sale popup.
  Handle<Text> txtNameDismiss, txtLevelDismiss, txtMaxDismiss, txtStaDismiss, txtAtkDismiss, txtPriceDismiss;
  Handle<Image> imgCharacterDismiss;
  std::array<Handle<GameObject>, kStarMarks> objStarsDismiss;
  // The repair popup.
  Handle<Text> txtRepairQuestion, txtRepairPrice;

  void ClickLevelUp();
  void AddMoreExp(int kind);
  void SubExp(int kind);
  void ConfirmUpgradeLevel();
  void CloseLeveUpPanel();
  void ClickPromote();
  void ClickReqirePromote(int index);
  void AddItemPromote(int objectId);
  void RemoveItemPromote(int objectId);
  void PromoteConfirm();
  void ClickDismiss();
  void DismissCharacterToChip();
  void PopUpFullHealth();
  void ConfirmFullHealth();

  // ---- Upgrade chips (TeamSelectChips.cpp) ----
  int chipsIdClick = 0;
  int indexSlotCicked = 0;
  bool isInitScene = false;
  std::array<Handle<CanvasGroup>, kChipKinds> cgChipsInScrolls;
  std::array<Handle<Text>, kChipKinds> txtNumberChips;

  void SetupUiChips();
  void AddChipItem(int slot);
  void RemoveChipItem();
  void ShowUIWhenDragChip();
  void ShowUIDragNotCompleteChip();
  // The stock of a chip kind (0 health, 1 damage, 2 jump), null for another kind.
  int* ChipStock(int kind);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The shown mecha of the unit panel, or null.
  ElementCharacter* Shown();
  // A stat of a kind at stars and level: 1 health, 2 energy, 3 damage, 4 experience for the next level.
  static int StatOf(const PlayerData& kind, int star, int level, int stat);
  // Whether a mecha's experience still shows as a count (else "MAX" and a full bar).
  static bool ShowsExperience(const PlayerData& kind, const ElementCharacter& mecha);

 private:
  void CountTeam();
  void SetLead(int slot);
  void Highlight(int slot, bool on);
  void LeaveSlotList(int slot);
  void SortRoster();
  // Screen.
  void ShowLead(const ElementCharacter& mecha);
  void BindToggles();
  void ShowInfor(int kind);
  int TutorialStep() const;
  // Unit panel.
  bool UnitPanelOnStack() const;
  void ShowChipSlots(const ElementCharacter& mecha);
  void SelectTab(int tab);
  // Growth.
  void SetupInforLevelUp();
  void ShowInforLevelUp();
  void ShowItemCounts(int kind);
  void SetUpInforPromote();
  void SetUpInforDismiss();
  // A mecha leaves the roster (sale, promotion); its slot leaves the screen's team.
  void LeaveRoster(int objectId);
  void PlayEffect(const char* animation);
  // Chips.
  void SaveChipStock(int kind);
  void ShowChipStock(int kind);

  Handle<Toggle> lastSortToggle_, lastExtendToggle_;
  // Set when a popup opens, taken by its one confirmation: two presses act once.
  bool levelUpArmed_ = false, promoteArmed_ = false, saleArmed_ = false, repairArmed_ = false;
};

}  // namespace game
