// How a battle ends. Each end runs once per battle; the bookkeeping of each mode follows here.
#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/GameObject.hpp"
#include "game/battle/GameManagers.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/frame/Master.hpp"

namespace game {

namespace {
constexpr const char* kLoseAnimation = "lose";
}

bool GameManagers::TryEndBattle() {
  if (isEndBattle_) return false;
  isEndBattle_ = true;
  return true;
}

void GameManagers::EndFightForMecha() {
  if (OnPlayerDeath.SubscriberCount() == 0) return;
  if (PlayerController* mecha = player.Get()) mecha->isDeath = true;
  OnPlayerDeath.Raise();
}

void GameManagers::ShowLose() {
  if (SkeletonAnimation* skeleton = skeletonWinLose.Get()) {
    skeleton->gameObject().SetActive(true);
    skeleton->state().SetAnimation(0, kLoseAnimation, false);
  }
}

void GameManagers::PlayerWinFindMatch() {
  if (!TryEndBattle()) return;
  isWin = true;
  Master::isLockBack = true;
  EndFightForMecha();
}

void GameManagers::Surrenderer() {
  EndFightForMecha();
}

bool GameManagers::PlayerDeadFindMatch() {
  if (!TryEndBattle()) return false;
  Master::isLockBack = true;
  EndFightForMecha();
  ShowLose();
  return true;
}

void GameManagers::PlayerDeadEditMap() {
  if (!TryEndBattle()) return;
  Master::isLockBack = true;
  EndFightForMecha();
  ShowLose();
}

void GameManagers::FailSaveEditBase() {
  // The fight goes on for the mecha: the base can be left from the dialog.
  if (!TryEndBattle()) return;
  Master::isLockBack = true;
}

void GameManagers::FailTestBoss() {
  if (!TryEndBattle()) return;
  Master::isLockBack = true;
}

}  // namespace game
