#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "game/data/PlaceableStats.hpp"

class Button;
class CanvasGroup;
class Image;
class SkeletonAnimation;
class Text;
class Toggle;

namespace game {

struct ElementOption;
class TrapEnemyCollection;
class TrapEnemyHave;

// The collection page of the main screen: the creeps, traps and objects the player owns but has not
// placed (the own base's currentObjectCount), each upgraded a level for gold, evolved at its last
// level into the next kind for gems, or sold for gold; and the catalogue of every placeable kind at
// its best. Each change is saved with the base. THIS is the page of the running main screen.
class Collection : public Behaviour {
 public:
  static inline Handle<Collection> THIS;
  static constexpr int kFirstKind = PlaceableStats::kFirstKind;
  static constexpr int kLastKind = PlaceableStats::kLastKind;

  // The tiles of both tabs: the owned tiles first, in list order, then the catalogue's.
  std::vector<Handle<GameObject>> listItemTiles;
  int indexShow = 0;          // the owned entry on the detail page, by its place in the list
  int indexObjectActive = 0;  // the kind whose figure shows; 0 none
  PlaceableStats upgrade;     // the kind on the detail page
  int numberSell = 1;

  Handle<Toggle> toggleTabHave, toggleTabCollection;
  Handle<GameObject> parrentHaving, parrentCollection;
  Handle<CanvasGroup> cgHaving, cgCollection;
  Handle<Button> btnNext, btnPrev;
  Handle<GameObject> objBtnUpgrade, objBtnSell, objGetIt;
  Handle<CanvasGroup> cgPopupInfo, cgUpgradeObject, cgSellObject, cgNotEnougtResource, cgGacha;
  Handle<SkeletonAnimation> skeletonFx;
  // One figure per kind, by TypeTile value.
  std::vector<Handle<GameObject>> objShowObjects;
  // The detail page.
  Handle<Text> txtName, txtAttack, txtHealth, txtStons, txtLevel, txtInfor, txtType;
  Handle<Image> imgFlyGround;
  // The upgrade confirmation.
  Handle<Text> txtCostUpgrade, txtInforUpgrade;
  Handle<Image> imgBeforeUpgrade, imgAfterUpgrade;
  // The sale popup.
  Handle<Text> txtNumberSell, txtTotalSell, txtLevelSell, txtStatsSell, txtPriceSell;
  Handle<Image> imgSell;
  Handle<Button> btnAddSell, btnSubSell;

  void Init();
  void DefaultSetting();
  void ToggleChangeTab(int index);
  void ClickUnit(int entry);
  void ClickUnitCollection(int kind);
  void NextHaving();
  void PrevHaving();
  void NextCollection();
  void PrevCollection();
  void ShowInfoUpgrade();
  void UpgradeUnit();
  void ClickSellObject();
  void AddSell();
  void SubSell();
  void ConfirmSellObject();
  void GetItNow();

  // The owned entry on the detail page, or null.
  ElementOption* elementUnit();
  // Whether the entry can go up a level (with a gold price) or evolve (with a gem price).
  bool CanUpgrade(const ElementOption& entry) const;

  void Awake() override;
  void OnDestroy() override;

 private:
  void ShowTab(int index);
  void ShowFigure(int kind);
  void ShowStats(const PlaceableStats& stats, int level, bool isMaxLevel);
  void ShowPage();
  void SetBrowse(bool prevUsable, bool nextUsable);
  void ShowSellCount(int count);
  TrapEnemyHave* AddOwnedTile(int entry);
  void RemoveEntry(int entry);
  TrapEnemyHave* TileAt(int entry) const;
  void FitContent(const Handle<GameObject>& parent, std::size_t tiles);
  std::vector<Handle<TrapEnemyHave>> ownedTiles_;  // beside currentObjectCount, entry by entry
  std::vector<Handle<TrapEnemyCollection>> catalogueTiles_;
  int kindShown_ = kFirstKind;  // the catalogue kind on the detail page
  int tab_ = 0;
};

}  // namespace game
