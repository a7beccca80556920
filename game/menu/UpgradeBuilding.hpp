#pragma once
#include <array>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"

class SkeletonAnimation;
class Text;

namespace game {

enum class BuildingClick { Netminer = 0, Cryptobank = 1, Chipmaker = 2 };

// The upgrade page of the three production buildings: the selected building's current and next
// cycle, and the gem price of its next level. Its three building figures play the upgrade, while
// which the page takes no input (and the net miner's also locks the back key).
class UpgradeBuilding : public Behaviour {
 public:
  static constexpr const char* kUpgradeAnimation = "Upgrade";
  static constexpr const char* kIdleAnimation = "idle";

  Handle<Text> txtNameMachine, txtLevel, txtTime, txtCollect, txtGemsUpgrade;
  Handle<GameObject> objLockPanel, objShowUpgrade, objUpgradeFull;
  // By page index (BuildingClick).
  std::array<Handle<SkeletonAnimation>, 3> skeletonGraphics;
  // Building k's unselected skin at 2k, its selected skin at 2k + 1.
  std::array<std::string, 6> skinsString;
  BuildingClick currentClick = BuildingClick::Netminer;

  void ClickBuilding(int click);
  void UpgradeMachine();
  void ShowNetMiner(int level);
  void ShowChipMaker(int level);
  void ShowCryptoBank(int level);

  void Start() override;

  // The countdown slot of a page index (the two orders differ).
  static int SlotOf(BuildingClick click);

 private:
  void Show(int slot, int level);
  void SetFigureSkin(BuildingClick click, bool selected);
  std::array<Subscription, 3> upgradeDone_;
};

}  // namespace game
