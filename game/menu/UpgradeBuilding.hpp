#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

class Text;

namespace game {

enum class BuildingClick { Netminer = 0, Cryptobank = 1, Chipmaker = 2 };

// The upgrade page of the three production buildings: the selected building's current and next
// cycle, and the gem price of its next level.
class UpgradeBuilding : public Behaviour {
 public:
  Handle<Text> txtNameMachine, txtLevel, txtTime, txtCollect, txtGemsUpgrade;
  Handle<GameObject> objLockPanel, objShowUpgrade, objUpgradeFull;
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
};

}  // namespace game
