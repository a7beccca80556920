/*
 * Ends a level when the mecha's collider enters the trigger, in a way that depends on the battle
 * mode. A base test checks and stores the edited base, an ordinary campaign level is won on the
 * spot, and a raid or a world's last level goes on to a boss. BossComming prepares the arena at
 * once, and StartBoss gives control back half a second later. In between the mecha is marked dead,
 * which also makes the battle's countdown hold back its loss.
 */
#include "game/battle/CheckPointEnd.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Prefs.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/FollowCamera2D.hpp"
#include "game/battle/BattlePool.hpp"
#include "game/battle/GameManagers.hpp"
#include "game/battle/LevelCheck.hpp"
#include "game/battle/LoadMapComplete.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/creeps/CreepTemplates.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/ObjectPooling.hpp"
#include "game/frame/SoundController.hpp"
#include "game/online/FirebaseStorageController.hpp"
#include "game/tutorial/TutCampaign.hpp"

namespace game {

namespace {
constexpr int kLevelsPerWorld = 9;
constexpr int kLastUnlockableLevel = 34;
constexpr int kTutorialFirstLevel = 1;
constexpr int kTutorialWorldClear = 9;
constexpr const char* kBossStartTag = "StartPointBoss";
constexpr int kFallbackBoss = 0;

void StopMusic() {
  if (SoundController* sound = SoundController::THIS.Get())
    if (AudioSource* music = sound->fxSound.Get()) music->Stop();
}

int TutorialStage() {
  const DatabaseManager* db = Master::DataBase.Get();
  // Without a database the stage is 0, which matches none of the lessons here.
  return db ? db->userData.IndexProgressTutorial : 0;
}
}  // namespace

void CheckPointEnd::OnTriggerEnter2D(Collider2D& other) {
  if (other.gameObject().layer() != Layers::kPlayer) return;
  GameManagers* battle = GameManagers::THIS;
  // Besides a finished battle and a boss already met, the own flag stops a second contact from
  // charging the base upgrade or winning the level twice.
  if (!battle || battle->isEndBattle() || battle->isMeetBoss || reached_) return;
  reached_ = true;
  if (Master::typeMap == GameManagers::kModeBaseTest) {
    VerifyBase();
  } else if (Master::typeMap == GameManagers::kModeRaid) {
    // The defender's record is outside input: a boss index that names none meets the first boss.
    const DatabaseManager* db = Master::DataBase.Get();
    // A negative result from the check is replaced by boss 0 before it reaches the arena and music
    // lookups.
    const int boss = LevelCheck::CheckBoss(db ? db->userOtherData.typeBoss : 0, "raided base");
    BossComming(boss < 0 ? kFallbackBoss : boss, other);
  } else if (Master::typeMap == GameManagers::kModeCampaign) {
    // Levels are numbered from 0 across all worlds. Index 7 gives 8 % 9 = 8 and ends as an
    // ordinary level; index 8 gives 9 % 9 = 0 and brings the boss of the current world. At
    // tutorial stage 1 boss 0 comes whatever the level.
    if (TutorialStage() == kTutorialFirstLevel)
      BossComming(0, other);
    else if ((Master::intLevelEditCampaign + 1) % kLevelsPerWorld != 0)
      EndCampaignLevel(other);
    else
      BossComming(Master::IndexCampaignWorld, other);
  }
}

// Each failing step reports and returns before any coins or gems are taken, so a base that cannot
// be read costs the player nothing.
void CheckPointEnd::VerifyBase() {
  GameManagers* battle = GameManagers::THIS;
  DatabaseManager* db = Master::DataBase.Get();
  StopMusic();
  battle->Surrenderer();
  if (!db) return;
  // The edited base replaces the real one only when it reads back whole.
  const std::string edited = Prefs::GetString(kEditedBaseKey);
  if (edited.empty()) {
    Log::Error("end point: no edited base under \"", kEditedBaseKey, "\"; the stored base stays as it is");
    battle->FailSaveEditBase();
    return;
  }
  if (!db->ConverJsonToMap(edited)) {
    Log::Error("end point: the edited base under \"", kEditedBaseKey,
               "\" cannot be read; the stored base stays as it is");
    battle->FailSaveEditBase();
    return;
  }
  // The price is read only once the conversion has succeeded. It is zeroed before SaveDataMap, so
  // the stored base does not carry a cost that has been paid already.
  MapInformation& base = db->mapInformation;
  db->userData.Coins -= base.upgradeGolds;
  db->userData.Gems -= base.upgradeGems;
  base.upgradeGems = 0;
  base.upgradeGolds = 0;
  if (FirebaseStorageController* storage = FirebaseStorageController::THIS.Get())
    storage->Button_Upload();
  else
    Log::Warning("end point: no preview storage; the base preview is not uploaded");
  db->SaveDataMap();
  db->SaveDataUser(true);
  battle->SaveMapComplete();
}

void CheckPointEnd::EndCampaignLevel(Collider2D& mecha) {
  GameManagers* battle = GameManagers::THIS;
  StopMusic();
  // The dead mark keeps CountDown from declaring a loss while the win is being handled.
  if (PlayerController* controller = battle->player.Get()) controller->isDeath = true;
  // The win itself opens the next level; the mecha leaves the field first.
  mecha.gameObject().SetActive(false);
  // The collider may sit on another object than the fielded mecha itself, so both are hidden.
  if (GameObject* field = battle->objPlayer.Get()) field->SetActive(false);
  battle->PlayerWinFindMatch();
}

// Turns the level into a boss arena. The steps below need no particular boss: an index outside the
// lists shows no boss object and plays no music, but still gets an arena.
void CheckPointEnd::BossComming(int bossMap, Collider2D& /*mecha*/) {
  GameManagers* battle = GameManagers::THIS;
  if (!battle) return;
  PlayerController* controller = battle->player.Get();
  if (controller) controller->isDeath = true;
  // Stops the battle's creep checks and makes this trigger ignore further contacts.
  battle->isMeetBoss = true;
  // The boss fight gets its own 300 seconds, shown as 05:00, whatever was left of the level's
  // time.
  battle->timeCountDown = kBossAreaSeconds;
  if (SoundController* sound = SoundController::THIS.Get()) sound->PlayEffect(sound->teleportAudio);

  if (bossMap >= 0 && bossMap < static_cast<int>(battle->objBoss.size()))
    if (GameObject* boss = battle->objBoss[bossMap].Get()) boss->SetActive(true);
  // The handle is tested when the wait ends, since the end point may have been destroyed during
  // that half second.
  Master::WaitAndDo(kBossStartSeconds, [this, self = Handle<CheckPointEnd>(this), bossMap] {
    if (self) StartBoss(bossMap);
  });

  const GameManagers::BossArena arena = GameManagers::ArenaOf(bossMap);
  if (FollowCamera2D* camera = engine().FindObjectOfType<FollowCamera2D>()) {
    camera->useNumericBoundaries = true;
    camera->SetNumericBoundaries(arena.left, arena.top, arena.right, arena.bottom);
  }
  if (controller) {
    controller->TransitionBossMap(arena.transitionKind);
    if (GameObject* start = engine().FindWithTag(kBossStartTag))
      controller->transform().SetPosition(start->transform().position());
    else
      Log::Error("end point: no \"", kBossStartTag, "\" in the level");
  }
  // A size of 0 means the arena keeps the camera's present size.
  if (arena.orthographicSize > 0)
    if (Camera* main = Camera::main()) main->orthographicSize = arena.orthographicSize;

  const DatabaseManager* db = Master::DataBase.Get();
  // A raid takes its backdrop from the raided base's record, other modes from the campaign world.
  // It must match the one the battle switched on in Awake, or the wrong backdrop would be hidden.
  const int theme = Master::typeMap == GameManagers::kModeRaid && db ? db->userOtherData.typeMap
                                                                      : Master::IndexCampaignWorld;
  if (theme >= 0 && theme < static_cast<int>(battle->objMapNormals.size()))
    if (GameObject* backdrop = battle->objMapNormals[theme].Get()) backdrop->SetActive(false);
  // The boss arenas lie where the level was: nothing of the level may fly or lie there.
  if (auto* builder = engine().FindObjectOfType<LoadMapComplete>())
    if (GameObject* level = builder->parrent.Get()) level->SetActive(false);
  if (ObjectPooling* pool = Master::ObjectPoolingMaster.Get()) {
    CreepTemplates::HidePooled(*pool);
    pool->DeactiveTag(BattlePool::kDropItem);
  }
}

// Starts the music and clears the dead mark, after which the countdown can end the battle again.
// The rest concerns campaign lessons: boss 0 at stage 1 has one of its own.
void CheckPointEnd::StartBoss(int bossMap) {
  if (SoundController* sound = SoundController::THIS.Get();
      sound && bossMap >= 0 && bossMap < static_cast<int>(audioBoss.size()))
    sound->PlaySound(audioBoss[bossMap], true);
  GameManagers* battle = GameManagers::THIS;
  if (PlayerController* controller = battle ? battle->player.Get() : nullptr) controller->isDeath = false;
  if (Master::typeMap != GameManagers::kModeCampaign) return;
  TutCampaign* tutorial = TutCampaign::THIS.Get();
  if (!tutorial) return;
  const int stage = TutorialStage();
  if (bossMap == 0 && stage == kTutorialFirstLevel) {
    tutorial->BossTut1();
    return;
  }
  // The remaining lessons belong to stage 9, one per boss index from 0 to 3, each only while its
  // first-time flag is still set.
  if (stage != kTutorialWorldClear) return;
  if (bossMap == 0 && tutorial->isFirstRivovEvozi) tutorial->TutRivovEvozi();
  if (bossMap == 1 && tutorial->isFirstDidirevIdidav) tutorial->TutDidirevIdidav();
  if (bossMap == 2 && tutorial->isFirstVuvuRurovoz) tutorial->TutVuvuRurovoz();
  if (bossMap == 3 && tutorial->isFirstJungle) tutorial->TutZuverIvida();
}

}  // namespace game
