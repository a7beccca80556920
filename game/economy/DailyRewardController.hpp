#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "game/data/EconomyTables.hpp"

class CanvasGroup;
class Transform;

namespace game {

// The login reward board: 28 day cells claimed in order, one a whole day; after the 28th it starts
// again at the first. An open claim is kept on the device until it is claimed.
class DailyRewardController : public Behaviour {
 public:
  static inline Handle<DailyRewardController> THIS;
  static constexpr int kDays = 28;
  static constexpr const char* kOpenClaimKey = "DailyRewardOpen";

  Handle<CanvasGroup> cgDailyReward;
  // The day cells; each has the children 0 picture, 1 day text, 2 amount text, 3 collected mark.
  std::vector<Handle<GameObject>> trnsItemDaily;
  // Reward pictures by DailyRewardType.
  std::vector<std::string> sprDailyRewards;
  Handle<GameObject> trnHightLight;
  Handle<GameObject> objParticleCollect;
  Handle<GameObject> trnsCharacter;
  int indexCollect = 0;
  bool isHaveReward = false;

  void InitData();
  void CheckHaveReward();
  void ConfirmRewardDaily();

  void Awake() override;
  void OnDestroy() override;

 private:
  void KeepOpen(bool open);
  bool KeptOpen() const;
  void Fly(Transform* to);
  void HideBoard();
  void GetGold(int amount);
  void GetChip(int amount);
  void GetGem(int amount);
  void ShowExpSmall(int amount);
  void ShowExpLarge(int amount);
  void ShowExpBig(int amount);
  void RandomCrepTrap(int amount);
  void RandomCharacter(int amount);
};

}  // namespace game
