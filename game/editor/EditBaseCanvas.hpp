#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "game/menu/TeamView.hpp"

class CanvasGroup;
class Image;
class Text;
class Button;
class Toggle;

namespace game {

// The base panel of the main screen: the player's defending team, the base themes and the
// defending boss, each unlocked for currency through the wallet and selected into the user
// record, and the test fight against a boss.
class EditBaseCanvas : public Behaviour {
 public:
  static constexpr int kThemeCount = 5;
  static constexpr int kBossCount = 7;
  // Stored boss values above this one are the last level.
  static constexpr int kLastUpgradableValue = 8;

  // Tabs: 0 themes, 1 boss rooms.
  std::array<Handle<CanvasGroup>, 2> cgRoom;
  std::array<Handle<GameObject>, 2> objBtnClick;
  std::array<Handle<Toggle>, kThemeCount> toggleThemes;
  std::array<Handle<Toggle>, kBossCount> toggleBosses;
  std::array<Handle<GameObject>, kThemeCount> objLockThemes, objUnlockTheme;
  std::array<Handle<GameObject>, kBossCount> objLockBoss, objUnlokedBoss;
  std::array<Handle<Text>, kBossCount> txtLevelBoss;
  std::vector<int> sprThemeMaps, sprThemeBoss;
  Handle<Image> imgThemeMap, imgThemeBoss;

  // Theme popup.
  Handle<CanvasGroup> cgBuyNewTheme;
  Handle<Image> imgBuyTheme;
  Handle<Text> txtResourceBuyTheme, txtDescriptionTheme;
  Handle<GameObject> objBtnUnlockTheme;
  // Boss popup.
  Handle<CanvasGroup> cgBuyNewBoss;
  Handle<Image> imgBossUnlock;
  Handle<Text> txtDescriptionBoss, txtNameBoss, txtResourceUnlockBoss, txtShowUnlockOrUpgrade;
  Handle<GameObject> objUpgradeMax, objTextUpgradeMax, objBtnUnlockBoss, objBtnUpgradeBoss;
  Handle<CanvasGroup> cgShop;
  // Boss detail page and upgrade popup.
  std::array<Handle<GameObject>, kBossCount> objSkelBoss;
  Handle<CanvasGroup> cgBossInformation, cgBossUpgrade;
  Handle<Image> imgBossInfor, imgBossUpgrade;
  Handle<Text> txtDetailHP, txtDetailLevel, txtDetailAtk, txtDetailLocation, txtDetailInforSkill, txtDetailSkillName;
  Handle<Text> txtUpgradeBossInforParameter, txtUpgradeBossSkillParameter, txtResourceUpgrade;
  Handle<Button> btnPrev, btnNext;

  int indexTabClick = -1;
  bool isFirstClickThemeTab = false;
  bool isFirstClickBossRoomTab = false;
  int numberThemeClicked = 0;
  int numberBossClicked = 0;
  // The defending team, drawn as find-match draws the raiding one; its lead mark starts at slot 0.
  TeamView team;
  std::string stringbuilderAll;
  int currentSkill = 0;
  int indexBossShow = 0;
  int upgradeGold = 0;

  void ClickRoomTab(int tab);
  void ClickUnlockNewTheme(int theme);
  void ConfirmBuyTheme();
  void ClickUnlockBoss(int boss);
  void ConfirmBuyBoss();
  void TestBoss();
  void GoToShop();
  void ClosePopUp();
  void CLickInformationBoss();
  void Prev();
  void Next();
  void ClickUpgradeBoss();
  void ConfirmUpgradeBoss();
  void ShowDetailBoss(int boss);
  void SetupDataUpgrade(int boss);
  void ToggleThemeMapChange(int theme);
  void ToggleThemeBossChange(int boss);
  // On every team change while the panel is enabled.
  void ChangeUIPlayerTeam();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void Warn(const std::string& text);
  Subscription teamChanged_;
};

}  // namespace game
