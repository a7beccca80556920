/*
 * Answers the questions a boss fight asks about its data and runs the steps fights have in common.
 * Levels count from 0 and come from a fixed campaign rule or from a stored record, depending on
 * the battle mode; AtLevel then turns such a level into a value from a per-level list. Missing
 * data gives a fallback value or null instead of stopping the fight.
 */
#include "game/bosses/BossRules.hpp"

#include <algorithm>
#include <random>

#include "engine/anim/AnimationState.hpp"
#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/FollowCamera2D.hpp"
#include "game/battle/GameManagers.hpp"
#include "game/creeps/CreepRules.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/frame/Master.hpp"

namespace game::BossRules {

namespace {
constexpr int kRodezEdu = 5;
constexpr float kRodezEduExperience = 100;
constexpr float kExperiencePerLevel = 30;

int StoredLevel(const UserData& user, int bossIndex, const char* whose) {
  if (bossIndex < 0 || bossIndex >= static_cast<int>(user.isUnlockBoss.size())) {
    // The message counts levels from 1, the code from 0, so "level 1" and the returned 0 are the
    // same level.
    Log::Error("boss ", bossIndex, ": no stored level in the ", whose, " record; level 1 is used");
    return 0;
  }
  return user.isUnlockBoss[static_cast<std::size_t>(bossIndex)];
}
}  // namespace

int CampaignLevelOf(int bossIndex) {
  // Bosses 0 to 3 give levels 1 to 4; any other index gives 0.
  return bossIndex >= 0 && bossIndex < 4 ? bossIndex + 1 : 0;
}

int LevelOf(int bossIndex) {
  const DatabaseManager* db = Master::DataBase.Get();
  int level = 0;
  if (Master::typeMap == GameManagers::kModeCampaign) {
    level = CampaignLevelOf(bossIndex);
  } else if (!db) {
    level = 0;
  } else if (Master::typeMap == GameManagers::kModeBossTest) {
    // A negative stored level marks a locked boss, which can still be tested at the first level.
    level = std::max(0, StoredLevel(db->userData, bossIndex, "player's"));
  } else {
    level = StoredLevel(db->userOtherData, bossIndex, "defender's");
    // A defender can only choose an unlocked boss; a record that says otherwise is outside input.
    if (level < 0 || level >= kBossLevels) {
      Log::Error("boss ", bossIndex, ": the defender's stored level ", level, " is out of range");
      // With ten levels the valid range is 0 to 9, so a stored 12 becomes 9 and -1 becomes 0.
      level = std::clamp(level, 0, kBossLevels - 1);
    }
  }
  return level;
}

int TutorialStage() {
  const DatabaseManager* db = Master::DataBase.Get();
  return db ? db->userData.IndexProgressTutorial : kTutorialWorldClear;
}

float DeathExperience(int bossIndex, int level) {
  // Level 0 gives 30 and level 9 gives 9 * 30 + 30 = 300; boss 5 gives 100 at every level.
  return bossIndex == kRodezEdu ? kRodezEduExperience : static_cast<float>(level) * kExperiencePerLevel + 30;
}

const BossInformation* InformationOf(int bossIndex) {
  const DatabaseManager* db = Master::DataBase.Get();
  if (!db || bossIndex < 0 || bossIndex >= static_cast<int>(db->bossInformations.size())) {
    Log::Error("boss ", bossIndex, ": no catalogue entry");
    return nullptr;
  }
  return &db->bossInformations[static_cast<std::size_t>(bossIndex)];
}

float AtLevel(const std::vector<float>& list, int level, const char* what) {
  // This check must come before the clamp, whose upper bound would be -1 for an empty list. With
  // three values, level 9 reads index 2.
  if (list.empty()) {
    Log::Error("boss data: no ", what, " per level");
    return 0;
  }
  return list[static_cast<std::size_t>(std::clamp(level, 0, static_cast<int>(list.size()) - 1))];
}

float Uniform(float low, float high) {
  // low must not be greater than high, as the standard distribution requires.
  return std::uniform_real_distribution<float>(low, high)(CreepRules::Random());
}

void FollowBody(GameObject& body, float influenceH, float influenceV) {
  auto* camera = body.engine().FindObjectOfType<FollowCamera2D>();
  if (!camera) return;
  // The limit keeps repeated calls from piling up targets: once the camera has two, the body is
  // not added again, though the settings below are still applied.
  if (camera->targetCount() <= 1) camera->AddCameraTarget(body, influenceH, influenceV);
  camera->forwardFocus = false;
  if (!camera->cameraTargets().empty()) {
    camera->cameraTargets().front().influenceH = 1;
    camera->cameraTargets().front().influenceV = 1;
  }
}

void PlayDeathEffect(SkeletonAnimation& effect, Behaviour& owner, Subscription& onEvent) {
  effect.gameObject().SetActive(true);
  effect.state().SetAnimation(0, kDeadAnimation, false);
  // Storing the subscription in the caller's variable replaces the one from an earlier call, so
  // one animation event is not handled twice. Other events of the animation are ignored.
  onEvent = effect.state().onEvent.Subscribe(owner, [](TrackEntry&, const AnimationEvent& event) {
    if (event.name != kWinEvent) return;
    if (GameManagers* battle = GameManagers::THIS) battle->PlayerWinFindMatch();
  });
}

}  // namespace game::BossRules
