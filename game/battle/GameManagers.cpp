/*
 * Runs a battle from its set-up to the loss or the team's last death. Team state lives here, apart
 * from the mecha object, which is destroyed and rebuilt at each switch. StartUp fills the slots,
 * builds the first mecha, announces it and starts the countdown. ChangeNewMecha hides the old
 * mecha and plays an effect; its event runs SwitchSecondHalf, which builds the new one, and its
 * completion runs FinishSwitchFx. Cooldowns are coroutines of this object, so they outlast a
 * switch and report to whichever mecha is on the field when they end.
 */
#include "game/battle/GameManagers.hpp"

#include <cstdio>
#include <functional>
#include <random>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/audio/AudioListener.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/FollowCamera2D.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Text.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/bosses/BossStart.hpp"
#include "game/creeps/Enemy.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/PauseTimers.hpp"
#include "game/frame/SoundController.hpp"
#include "game/frame/Transition.hpp"
#include "game/online/HandleFireBase.hpp"
#include "game/tutorial/TutCampaign.hpp"

namespace game {

namespace {

constexpr const char* kReadyAnimation = "ready";
constexpr const char* kSwitchAnimation = "changehero";
constexpr const char* kSwitchEvent = "xuathien";
constexpr const char* kSpawnTag = "Spawn";
constexpr const char* kBossStartTag = "StartPointBoss";
constexpr const char* kLowHealthTween = "panelHealth";
constexpr const char* kEnergyBlinkTween = "staBlink";
constexpr const char* kNoTeamMessage = "you must have least one character in the team";
constexpr float kNoTeamMessageSeconds = 2;
constexpr float kEnergyFillSeconds = 0.5f;
constexpr float kEnergyBlinkSeconds = 0.6f;
constexpr int kEnergyBlinkLoops = 3;
constexpr float kLowHealthPulseAlpha = 0.1f;
constexpr float kLowHealthPulseSeconds = 0.5f;
constexpr float kLowHealthFlickerSeconds = 0.5f;
constexpr float kLowHealthFlickerMin = 0.3f, kLowHealthFlickerMax = 0.8f;

void PlayEffect(AudioClip SoundController::*clip) {
  if (SoundController* sound = SoundController::THIS.Get()) sound->PlayEffect(sound->*clip);
}

template <typename T, typename V>
bool InRange(const std::vector<V>& list, T index) {
  // Negative values are used as "none", such as a backdrop of -1, and are refused here before the
  // cast to an unsigned size.
  return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

void SetSprite(Image* image, const std::vector<int>& table, int index) {
  // An index outside the table leaves the picture as it was.
  if (image && InRange(table, index)) image->sprite = std::to_string(table[index]);
}

// The tween callbacks hold a handle, so a fade that outlives its image reads 0 and writes nothing.
std::function<float()> AlphaGetter(Handle<Image> image) {
  return [image] { return image ? image->color.a : 0.0f; };
}
std::function<void(float)> AlphaSetter(Handle<Image> image) {
  return [image](float a) {
    if (Image* i = image.Get()) i->color.a = a;
  };
}

std::mt19937& Random() {
  // Seeded once at the first call and kept from then on.
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}

}  // namespace

// Every index has an arena: whatever lies outside 0 to 5 takes the default one, so callers may
// pass an unchecked index.
GameManagers::BossArena GameManagers::ArenaOf(int bossIndex) {
  switch (bossIndex) {
    case 0:
      return {-1, 16, 42, 3, 1, 0};
    case 1:
    case 2:
      return {3, 14.5f, 38, 3, 2, 0};
    case 3:
      return {3, 15.5f, 37, 3.5f, 2, 0};
    case 4:
      return {5, 14.5f, 34, 4.5f, 0, 0};
    case 5:
      return {1, 17, 32, 2, 2, 0};
    default:
      return {1, 17, 39, 2, 2, 7};
  }
}

// Looked up by object id at each call, so no pointer into the database is kept between calls. A
// negative id, or no database, gives null.
ElementCharacter* GameManagers::characterUsing() const {
  DatabaseManager* db = Master::DataBase.Get();
  return db && characterUsingId_ >= 0 ? db->GetCharacterWithObjectID(characterUsingId_) : nullptr;
}

// Anything but a raid or campaign is a test, in which health is taken from healtInTestGame and not
// from the member's record.
bool GameManagers::IsTestMode() const {
  return Master::typeMap != kModeRaid && Master::typeMap != kModeCampaign;
}

FollowCamera2D* GameManagers::FollowCamera() const {
  return engine().FindObjectOfType<FollowCamera2D>();
}

void GameManagers::LogCharacterUsed(int typeMecha) const {
  if (HandleFireBase* analytics = HandleFireBase::THIS.Get()) analytics->LogCharacterUsed(typeMecha);
}

// ---- creation ----

void GameManagers::Awake() {
  // A second instance removes itself and leaves the running battle alone: Start and FixedUpdate
  // return when THIS is another object, and OnDestroy clears only what points to its own instance.
  if (THIS && THIS != this) {
    engine().Destroy(gameObject());
    return;
  }
  THIS = this;
  if (FollowCamera2D* camera = FollowCamera()) camera->RemoveAllCameraTargets();
  healtInTestGame = sTaInGame = sTaMaxInGame = {};

  DatabaseManager* db = Master::DataBase.Get();
  // With no database the stage is set to the threshold itself, which is not below it, so the
  // battle gets kBattleSeconds.
  const int stage = db ? db->userData.IndexProgressTutorial : kLongBattleStageBelow;
  timeCountDown = stage < kLongBattleStageBelow ? kTutorialBattleSeconds : kBattleSeconds;
  // Time spent outside the game comes off the countdown.
  PauseTimers::timeCountDown = &timeCountDown;

  // Stays -1 in a boss test, and in a raid or base test without a database; then no backdrop is
  // switched on.
  int backdrop = -1;
  if (Master::typeMap == kModeCampaign) {
    // The level counter runs over every world: the first level of the second world is 10.
    if (HandleFireBase* analytics = HandleFireBase::THIS.Get())
      analytics->LogEventWithParam(AnalyticsEvent::kPlayCampaign,
                                   {AnalyticsEvent::kCampaignOpenLevel,
                                    "LEVEL_" + HandleFireBase::ThreeDigits(Master::indexCampaign + 1)});
    backdrop = Master::IndexCampaignWorld;
  } else if (Master::typeMap == kModeRaid && db) {
    backdrop = db->userOtherData.typeMap;
  } else if (Master::typeMap == kModeBaseTest && db) {
    backdrop = db->userData.typeMap;
  }
  if (InRange(objMapNormals, backdrop))
    if (GameObject* map = objMapNormals[backdrop].Get()) map->SetActive(true);
}

void GameManagers::Start() {
  if (THIS != this) return;
  StartRoutine(StartUp());
}

void GameManagers::OnDestroy() {
  // Only a pointer to this object's own countdown is cleared; one that another battle has
  // registered since must survive.
  if (PauseTimers::timeCountDown == &timeCountDown) PauseTimers::timeCountDown = nullptr;
  if (THIS == this) THIS = nullptr;
}

bool GameManagers::CanField(const ElementCharacter& member) const {
  const DatabaseManager* db = Master::DataBase.Get();
  const PlayerData* definition = db ? db->GetPlayerDataByID(member.PlayerID) : nullptr;
  if (!definition) return false;
  // Mecha types count from 1 and templates from 0: type 1 uses template 0, and type 0 gives -1,
  // which cannot be fielded.
  const int index = definition->TypeMecha - 1;
  return InRange(mechaTemplates, index) && engine().HasTemplate(mechaTemplates[index]);
}

bool GameManagers::ChooseStartingMecha(DatabaseManager& db) {
  // The stored slot, else the first team member that can fight; its slot becomes the stored one.
  ElementCharacter* chosen = db.GetCharacterUsing(indexMecha);
  if (!chosen || !CanField(*chosen)) {
    chosen = nullptr;
    for (ElementCharacter* member : db.GetListCharacterUsing())
      if (CanField(*member)) {
        chosen = member;
        break;
      }
    if (!chosen) return false;
    indexMecha = chosen->IndexOfChooseManager;
    // Only the record in memory changes here; the save call comes with a later switch.
    db.userData.IndexSelectedTeamManager = indexMecha;
  }
  // Whichever way the member was chosen, it has passed CanField, which finds the definition, so
  // the lookup below can be dereferenced.
  characterUsingId_ = chosen->ObjectId;
  data = *db.GetPlayerDataByID(chosen->PlayerID);
  typeCharacter = data.TypeMecha;
  return true;
}

// Prepares the battle in steps that may wait for the ready animation and for the map. When no
// mecha can be fielded it shows a message, returns to the main screen and ends before the spawn is
// announced or the countdown starts.
Routine GameManagers::StartUp() {
  DatabaseManager* db = Master::DataBase.Get();
  if (!db) {
    StartRoutine(ReturnToMainScreen(kNoTeamMessage));
    co_return;
  }
  const std::vector<ElementCharacter*> team = db->GetListCharacterUsing();
  // With a single member there is nobody to switch to.
  if (Selectable* button = btnChangeMecha.Get()) button->interactable = team.size() != 1;
  // The quit dialog sits on the panel stack as a popup.
  if (CanvasGroup* dialog = cgStopProgress.Get())
    Master::stackCanvasGroup.emplace_back(dialog, ClassStack::kPopup);
  if (SkeletonAnimation* fx = skeletonChangePlayerFx.Get()) {
    fxEvent_ = fx->state().onEvent.Subscribe(
        *this, [this](TrackEntry& entry, const AnimationEvent& event) { OnSwitchFxEvent(entry, event); });
    fxComplete_ =
        fx->state().onComplete.Subscribe(*this, [this](TrackEntry& entry) { OnSwitchFxComplete(entry); });
    fx->gameObject().SetActive(false);
  }

  indexMecha = db->userData.IndexSelectedTeamManager;
  for (ElementCharacter* member : team) {
    const PlayerData* definition = db->GetPlayerDataByID(member->PlayerID);
    if (!definition) {
      Log::Error("battle: no mecha definition '", member->PlayerID, "' for team slot ",
                 member->IndexOfChooseManager);
      continue;
    }
    const int slot = member->IndexOfChooseManager;
    if (!IsTeamSlot(slot)) continue;
    // Tests work on this copy of the health. Energy starts full for every slot, and both values
    // stay 0 for a member whose definition is missing.
    healtInTestGame[slot] = member->CurrentHealth;
    sTaInGame[slot] = sTaMaxInGame[slot] = static_cast<float>(
        Master::GetDataMecha(*definition, member->Star, member->Level, 2, definition->STA));
    if (Master::typeMap != kModeBossTest) startTotalHealth += member->CurrentHealth;
  }
  if (!ChooseStartingMecha(*db)) {
    StartRoutine(ReturnToMainScreen(kNoTeamMessage));
    co_return;
  }
  if (Master::typeMap != kModeBossTest) LogCharacterUsed(typeCharacter);
  SetHudSprites();

  if (Master::typeMap == kModeBossTest) {
    // The mecha is built at the origin first and moved to the boss start point further down, if
    // the scene has one.
    if (!MakeMecha(typeCharacter - 1, Vector2{})) {
      StartRoutine(ReturnToMainScreen(kNoTeamMessage));
      co_return;
    }
    const int boss = Master::typeBoss;
    if (InRange(objBoss, boss))
      if (GameObject* bossObject = objBoss[boss].Get()) bossObject->SetActive(true);
    const BossArena arena = ArenaOf(boss);
    if (FollowCamera2D* camera = FollowCamera()) {
      camera->useNumericBoundaries = true;
      camera->SetNumericBoundaries(arena.left, arena.top, arena.right, arena.bottom);
    }
    if (arena.orthographicSize > 0)
      if (Camera* main = Camera::main()) main->orthographicSize = arena.orthographicSize;
    if (GameObject* start = engine().FindWithTag(kBossStartTag))
      if (GameObject* mecha = objPlayer.Get()) mecha->transform().SetPosition(start->transform().position());
    BossStart::OnArrival(arena.transitionKind);
  }

  // The battle waits for the animation only when its object is shown; otherwise it goes straight
  // on.
  if (SkeletonAnimation* ready = skeletonReady.Get(); ready && ready->gameObject().activeInHierarchy())
    co_await WaitForComplete(ready->state().SetAnimation(0, kReadyAnimation, false));

  if (Master::typeMap != kModeBossTest) {
    co_await NextFrame();
    // The spawn point may appear only after some frames. Until it does, no mecha is built and no
    // battle time is used.
    co_await Until([this] { return engine().FindWithTag(kSpawnTag) != nullptr; });
    const Vector2 spawn = engine().FindWithTag(kSpawnTag)->transform().position();
    if (!MakeMecha(typeCharacter - 1, spawn)) {
      StartRoutine(ReturnToMainScreen(kNoTeamMessage));
      co_return;
    }
    if (TutCampaign* tutorial = TutCampaign::THIS.Get(); tutorial && Master::DataBase.Get()) {
      const int stage = Master::DataBase.Get()->userData.IndexProgressTutorial;
      if (stage == 1) tutorial->StartCampaign();
      if (stage == 3) tutorial->StartCampaignTwice();
      // At stage 6 the battle's controller has removed itself; THIS may still name an older one.
      if (stage == 6 && tutorial->isActiveAndEnabled()) tutorial->EndTutorial();
    }
  }

  if (GameObject* panel = objStartPanel.Get()) panel->SetActive(false);
  // isPlayerSpawn is what lets FixedUpdate run the creep checks, so it is raised only after the
  // listeners have been told about the mecha.
  if (OnPlayerSpawn.SubscriberCount() > 0) {
    OnPlayerSpawn.Raise();
    isPlayerSpawn = true;
  }
  if (Text* text = txtTimeCountDown.Get()) {
    text->gameObject().SetActive(true);
    SetCountdownText();
  }
  // Comes last, so that the ready animation and the wait for the map cost no battle time.
  StartRoutine(CountDown());
}

// Builds a mecha and makes it the one on the field, not marked dead. On failure it returns null
// and leaves objPlayer and player as they were, so a caller replacing a mecha has to reset them
// first.
GameObject* GameManagers::MakeMecha(int templateIndex, Vector2 position) {
  if (!InRange(mechaTemplates, templateIndex)) {
    Log::Error("battle: no mecha template for index ", templateIndex);
    return nullptr;
  }
  GameObject* mecha = engine().Instantiate(mechaTemplates[templateIndex], position);
  if (!mecha) return nullptr;
  objPlayer = mecha;
  player = mecha->GetComponent<PlayerController>();
  if (PlayerController* controller = player.Get()) controller->isDeath = false;
  return mecha;
}

void GameManagers::SetHudSprites() {
  const int kind = typeCharacter;
  SetSprite(imgAtk.Get(), sprAtks, kind);
  if (const Master* hub = Master::instance) {
    SetSprite(imgCharacter.Get(), hub->sprCharacters, kind);
    SetSprite(imgSpecialSkill.Get(), hub->sprSkills, kind);
    SetSprite(imgDash.Get(), hub->sprDashs, kind);
    SetSprite(imgBgSkill.Get(), hub->sprBgSkill, kind);
  }
}

Routine GameManagers::ReturnToMainScreen(std::string message) {
  // Nothing in the team can fight: tell the player and leave.
  Log::Error("battle: ", message);
  if (Text* text = txtTimeCountDown.Get()) {
    text->gameObject().SetActive(true);
    text->text = message;
  }
  // Real time, so the message also ends when the game's time stands still.
  co_await RealSeconds(kNoTeamMessageSeconds);
  Transition::LoadNewScene("MainScreen", 1, 1);
}

// ---- countdown ----

void GameManagers::SetCountdownText() {
  Text* text = txtTimeCountDown.Get();
  if (!text) return;
  // Fractions are cut off and negative time shows as zero: 125.9 becomes 02:05 and -3 becomes
  // 00:00.
  const int seconds = timeCountDown > 0 ? static_cast<int>(timeCountDown) : 0;
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d", seconds / 60, seconds % 60);
  text->text = buffer;
}

Routine GameManagers::CountDown() {
  // Real time: the countdown goes on while the game stands still.
  while (!isWin) {
    // One is taken off before each wait: starting from 3, the text reads 2 and 1, and the loss
    // comes after the third second. While the mecha is marked dead the value may run below 0, and
    // the loss follows at the first tick after the mark is cleared.
    timeCountDown -= 1;
    co_await RealSeconds(1);
    PlayerController* mecha = player.Get();
    // While the mecha is marked dead (a switch, the boss-area entry) the loss waits.
    if (timeCountDown <= 0 && mecha && !mecha->isDeath) {
      mecha->gameObject().SetActive(false);
      if (Text* text = txtTimeCountDown.Get()) text->text = "Lose";
      TimeOut();
      co_return;
    }
    SetCountdownText();
  }
}

void GameManagers::TimeOut() {
  if (Master::typeMap == kModeRaid || Master::typeMap == kModeCampaign)
    PlayerDeadFindMatch();
  else if (Master::typeMap == kModeBaseTest)
    FailSaveEditBase();
  else
    FailTestBoss();
}

// ---- creeps ----

void GameManagers::FixedUpdate() {
  if (THIS != this || !isPlayerSpawn || isMeetBoss) return;
  // The size is taken once, so a creep added during the pass waits for the next step; the second
  // bound covers a list that shrinks meanwhile.
  const std::size_t count = listEnemyScript.size();
  for (std::size_t i = 0; i < count && i < listEnemyScript.size(); ++i)
    if (Enemy* enemy = listEnemyScript[i].Get()) enemy->CheckPlayer();
}

void GameManagers::DestroyEnemyGetExp(float exp) {
  // Test battles earn no experience.
  if (Master::typeMap == kModeRaid || Master::typeMap == kModeCampaign) totalExpRecieve += exp;
}

// ---- team switch ----

bool GameManagers::IsSlotAlive(int slot) const {
  DatabaseManager* db = Master::DataBase.Get();
  ElementCharacter* member = db && IsTeamSlot(slot) ? db->GetCharacterUsing(slot) : nullptr;
  if (!member) return false;
  // A raid or campaign member with 1 health counts as alive here, although CheckPlayerDead does
  // not pick it as a successor.
  return IsTestMode() ? healtInTestGame[slot] > 0 : member->CurrentHealth > 0;
}

// First half of a switch: checks the slot, takes the old mecha out of play and starts the effect.
// The old object is only hidden, because SwitchSecondHalf still reads its flags.
void GameManagers::ChangeNewMecha(int number) {
  if (isChanginHero) return;
  if (isMechaDying) {
    Log::Warning("battle: no team switch while the mecha on the field is dying");
    return;
  }
  DatabaseManager* db = Master::DataBase.Get();
  ElementCharacter* member = db ? db->GetCharacterUsing(number) : nullptr;
  if (!member || !CanField(*member) || !IsSlotAlive(number)) {
    Log::Error("battle: team slot ", number, " has no mecha that can fight");
    return;
  }
  isChanginHero = true;
  // Lets the second half run exactly once per switch, whether the effect's event or its end comes
  // first.
  switchPending_ = true;
  PlayerController* old = player.Get();
  // The effect and the new mecha both appear here. With no mecha on the field the last stored
  // position is used.
  if (old) posOldCharacter = old->transform().position();
  // Creep checks stop and, with the dead mark below, the countdown's loss is held back before
  // listeners hear of the change.
  isPlayerSpawn = false;
  if (old) old->isDeath = true;
  indexMecha = number;
  LogCharacterUsed(db->GetPlayerDataByID(member->PlayerID)->TypeMecha);
  OnChangePlayer.Raise();
  if (old) old->gameObject().SetActive(false);

  SkeletonAnimation* fx = skeletonChangePlayerFx.Get();
  // With no effect in the scene the whole switch is completed within this call.
  if (!fx) {
    FinishSwitchFx();
    return;
  }
  fx->transform().SetPosition(posOldCharacter);
  fx->gameObject().SetActive(true);
  // An effect that cannot play must not leave the team without a mecha.
  if (fx->state().SetAnimation(0, kSwitchAnimation, false)->isEnded()) FinishSwitchFx();
}

void GameManagers::OnSwitchFxEvent(TrackEntry& /*entry*/, const AnimationEvent& event) {
  // The effect may send other events; only this one brings the new mecha.
  if (event.name == kSwitchEvent) SwitchSecondHalf();
}

void GameManagers::OnSwitchFxComplete(TrackEntry& entry) {
  if (entry.animationName() == kSwitchAnimation) FinishSwitchFx();
}

// Closes the switch. isChanginHero falls last, so no new switch can begin before the second half
// has run.
void GameManagers::FinishSwitchFx() {
  SwitchSecondHalf();  // in case the effect ended before its event
  if (SkeletonAnimation* fx = skeletonChangePlayerFx.Get()) fx->gameObject().SetActive(false);
  isChanginHero = false;
}

// Saves what must pass from the old mecha object to its replacement. The cooldown coroutines set
// the two reload flags to true when they finish, so false means a cooldown is still running.
void GameManagers::CarryFlagsFrom(const PlayerController& old) {
  isRight = old.isMoveRight;
  isReloadDash = old.isReloadDash;
  isReloadSkill = old.isReloadSkill;
}

void GameManagers::GiveFlagsTo(PlayerController& fresh) const {
  fresh.isMoveRight = isRight;
  fresh.isReloadDash = isReloadDash;
  fresh.isReloadSkill = isReloadSkill;
}

// Second half of a switch: replaces the mecha object, stores the new slot and refreshes the
// controls. If the member can no longer be fielded it stops early, with no mecha on the field.
void GameManagers::SwitchSecondHalf() {
  if (!switchPending_) return;
  switchPending_ = false;
  GameObject* oldObject = objPlayer.Get();
  // The camera has to let go of the old mecha before it is destroyed.
  if (oldObject)
    if (FollowCamera2D* camera = FollowCamera()) camera->RemoveCameraTarget(*oldObject);
  PlayEffect(&SoundController::swapAudio);
  // The flags are read while the old object still exists.
  if (PlayerController* old = player.Get()) CarryFlagsFrom(*old);
  if (oldObject) engine().Destroy(*oldObject);
  // Both handles are emptied, so a failed build below leaves no mecha rather than the destroyed
  // one.
  objPlayer.Reset();
  player.Reset();

  DatabaseManager* db = Master::DataBase.Get();
  ElementCharacter* member = db ? db->GetCharacterUsing(indexMecha) : nullptr;
  if (!member || !CanField(*member)) {
    Log::Error("battle: team slot ", indexMecha, " left the team during the switch");
    return;
  }
  db->userData.IndexSelectedTeamManager = indexMecha;
  db->SaveElementUserData("user.IndexSelectedTeamManager", std::to_string(indexMecha));
  characterUsingId_ = member->ObjectId;
  data = *db->GetPlayerDataByID(member->PlayerID);
  typeCharacter = data.TypeMecha;
  SetHudSprites();
  if (!MakeMecha(typeCharacter - 1, posOldCharacter)) return;
  PlayerController* fresh = player.Get();
  if (fresh) GiveFlagsTo(*fresh);
  // Energy belongs to the slot and cost to the mecha: with 30 left and a cost of 40 the button is
  // disabled and its icon hidden, while exactly 40 is enough.
  const bool canSkill = sTaInGame[indexMecha] >= static_cast<float>(data.ManaSKill);
  if (Selectable* button = btnSkill.Get()) button->interactable = canSkill;
  if (Image* icon = imgSpecialSkill.Get()) icon->gameObject().SetActive(canSkill);
  if (Image* background = imgBgSkill.Get()) background->raycastTarget = canSkill;
  if (OnPlayerSpawn.SubscriberCount() > 0 && fresh) {
    fresh->isDeath = false;
    OnPlayerSpawn.Raise();
    isPlayerSpawn = true;
  }
}

// Swaps the fielded mecha for another form of the same team member. The old object is hidden at
// once but lives until the delay is over, and the slot, its energy and its data stay the same.
void GameManagers::ChangeModeSpecialSkill(int mode) {
  if (isMechaDying) {
    Log::Warning("battle: no form swap while the mecha on the field is dying");
    return;
  }
  PlayerController* old = player.Get();
  if (!old) return;
  posOldCharacter = old->transform().position();
  OnChangePlayer.Raise();
  old->gameObject().SetActive(false);
  Master::WaitAndDo(
      kVertiaSwapSeconds,
      [this, self = Handle<PlayerController>(old), mode] {
        PlayerController* form = self.Get();
        if (!form || player.Get() != form) return;  // replaced meanwhile
        if (FollowCamera2D* camera = FollowCamera()) camera->RemoveCameraTarget(form->gameObject());
        form->isDeath = true;
        CarryFlagsFrom(*form);
        engine().Destroy(form->gameObject());
        player.Reset();
        objPlayer.Reset();
        PlayEffect(&SoundController::swapVertia);
        // The mode is an offset from the mecha's type, which itself does not change: type 5 with
        // mode 1 uses template 5 and attack picture 6, and mode 0 leads back to template 4, the
        // basic form.
        if (!MakeMecha(typeCharacter + mode - 1, posOldCharacter)) return;
        PlayerController* fresh = player.Get();
        if (fresh) GiveFlagsTo(*fresh);
        SetSprite(imgAtk.Get(), sprAtks, data.TypeMecha + mode);
        if (OnPlayerSpawn.SubscriberCount() > 0 && fresh) {
          fresh->isDeath = false;
          OnPlayerSpawn.Raise();
        }
      },
      this);
}

// Decides what follows a mecha's death: the first member in list order that can still fight takes
// the field, and if there is none the battle ends as its mode demands.
void GameManagers::CheckPlayerDead() {
  // Has to fall first, since ChangeNewMecha refuses to work while it is set.
  isMechaDying = false;
  if (Master* hub = Master::instance)
    if (auto* listener = hub->GetComponent<AudioListener>()) listener->SetEnabled(true);
  DatabaseManager* db = Master::DataBase.Get();
  const std::vector<ElementCharacter*> team =
      db ? db->GetListCharacterUsing() : std::vector<ElementCharacter*>{};
  Selectable* switchButton = btnChangeMecha.Get();
  if (IsTestMode()) {
    int alive = 0;
    for (float health : healtInTestGame) alive += health > 0 ? 1 : 0;
    // One of the living goes on the field right away, so a further switch needs at least two.
    if (switchButton) switchButton->interactable = alive > 1;
    for (ElementCharacter* member : team)
      if (IsSlotAlive(member->IndexOfChooseManager) && CanField(*member)) {
        ChangeNewMecha(member->IndexOfChooseManager);
        return;
      }
  } else {
    if (switchButton) switchButton->interactable = team.size() != 1;
    // A raid or campaign mecha with 1 health counts as dead here.
    for (ElementCharacter* member : team)
      if (member->CurrentHealth > 1 && CanField(*member)) {
        ChangeNewMecha(member->IndexOfChooseManager);
        return;
      }
  }
  // Reached only when no member can take over.
  if (Master::typeMap == kModeBaseTest) {
    PlayerDeadEditMap();
  } else if (Master::typeMap == kModeRaid || Master::typeMap == kModeCampaign) {
    // The result decides whether the chosen slot is cleared to -1 and the team saved; otherwise
    // the stored slot stays.
    if (PlayerDeadFindMatch() && db) {
      db->userData.IndexSelectedTeamManager = -1;
      db->SaveElementUserData("user.IndexSelectedTeamManager", "-1");
      db->SaveListCharacter();
    }
  } else {
    FailTestBoss();
  }
}

// ---- cooldowns, energy and warnings ----

void GameManagers::ReLoadSpecialSkill(float time, int minMana, int indexHero) {
  ReloadSkill(time, minMana, indexHero);
}

void GameManagers::ReloadSkill(float time, int /*minMana*/, int indexHero) {
  StartRoutine(SkillCooldown(time, indexHero));
}

// Takes the energy at once, blocks the button, waits out the cooldown and then judges the button
// afresh. The slot given by the caller pays, even if another mecha is on the field when the wait
// ends.
Routine GameManagers::SkillCooldown(float time, int indexHero) {
  if (Selectable* button = btnSkill.Get()) button->interactable = false;
  if (IsTeamSlot(indexHero)) {
    // The only place the skill's energy is paid.
    sTaInGame[indexHero] -= static_cast<float>(data.ManaSKill);
    if (Image* bar = sliderImgSta.Get(); bar && sTaMaxInGame[indexHero] > 0) {
      Handle<Image> fill(bar);
      // Only the bar moves gradually; the energy itself has already dropped. From 80 of 100 with a
      // cost of 30, the bar glides to 0.5.
      Tweens::FillAmount([fill] { return fill ? fill->fillAmount : 0.0f; },
                         [fill](float v) {
                           if (Image* i = fill.Get()) i->fillAmount = v;
                         },
                         sTaInGame[indexHero] / sTaMaxInGame[indexHero], kEnergyFillSeconds)
          .SetEase(Ease::OutCubic)
          .SetTarget(*bar);
    }
  }
  if (Image* background = imgBgSkill.Get()) background->raycastTarget = false;
  co_await FillOverTime(time, imgSpecialSkill);
  // The slot on the field now decides, which may be another after a switch.
  if (!IsTeamSlot(indexMecha) || sTaInGame[indexMecha] < static_cast<float>(data.ManaSKill)) {
    if (Selectable* button = btnSkill.Get()) button->interactable = false;
    if (Image* icon = imgSpecialSkill.Get()) icon->gameObject().SetActive(false);
  } else {
    if (Selectable* button = btnSkill.Get()) button->interactable = true;
    if (Image* background = imgBgSkill.Get()) background->raycastTarget = true;
  }
  // Set even when the energy is short: the flag speaks of the cooldown alone, and the button shows
  // whether the skill can be paid.
  if (PlayerController* mecha = player.Get()) mecha->isReloadSkill = true;
}

Routine GameManagers::FillOverTime(float time, Handle<Image> icon) {
  // Once a frame in game time: the icon fills back as the cooldown runs out.
  for (float remaining = time; remaining > 0;) {
    remaining -= Time::deltaTime();
    // With a cooldown of 2 s, the fill is 0.25 after half a second.
    if (Image* i = icon.Get(); i && time > 0) i->fillAmount = (time - remaining) / time;
    co_await NextFrame();
  }
}

void GameManagers::ReloadDash(float time) {
  StartRoutine(DashCooldown(time));
}

// The button and the flag come back together; after a switch it is the new mecha that receives the
// flag.
Routine GameManagers::DashCooldown(float time) {
  if (Selectable* button = btnDash.Get()) button->interactable = false;
  co_await FillOverTime(time, imgDash);
  if (Selectable* button = btnDash.Get()) button->interactable = true;
  if (PlayerController* mecha = player.Get()) mecha->isReloadDash = true;
}

void GameManagers::NotEnoughMana() {
  Image* bar = sliderImgSta.Get();
  // Held every frame: one blink at a time.
  if (!bar || Tweens::IsTweening(kEnergyBlinkTween)) return;
  Handle<Image> image(bar);
  // Fades out three times, jumping back to the starting alpha each time, for 1.8 s in all. The id
  // is what the check above looks for.
  Tweens::Fade(AlphaGetter(image), AlphaSetter(image), 0, kEnergyBlinkSeconds)
      .SetLoops(kEnergyBlinkLoops, LoopType::Restart)
      .SetId(kEnergyBlinkTween)
      .SetTarget(*bar)
      .OnComplete([image] {
        if (Image* i = image.Get()) i->color.a = 1;  // opaque again, in its own tint
      });
}

void GameManagers::ShowLowHealth() {
  // The old coroutine must stop as well as the pulse, or it would go on flickering beside the new
  // one and clear the overlay too early.
  if (ie_FlashHurt) StopRoutine(ie_FlashHurt);
  // One pulse at a time, however many hits call for it.
  Tweens::Kill(kLowHealthTween);
  ie_FlashHurt = StartRoutine(LowHealthWarning());
}

// Runs two effects on the overlay: an endless pulse, and on top of it half a second of random
// flicker. The pulse goes on after this coroutine ends, until ShowLowHealth or ShowNormalHurtImage
// kills it by its id.
Routine GameManagers::LowHealthWarning() {
  Image* overlay = imgLowHealth.Get();
  if (!overlay) co_return;
  Handle<Image> image(overlay);
  Tweens::Fade(AlphaGetter(image), AlphaSetter(image), kLowHealthPulseAlpha, kLowHealthPulseSeconds)
      .SetLoops(-1, LoopType::Yoyo)
      .SetId(kLowHealthTween)
      .SetTarget(*overlay);
  std::uniform_real_distribution<float> flicker(kLowHealthFlickerMin, kLowHealthFlickerMax);
  for (float elapsed = 0; elapsed < kLowHealthFlickerSeconds; elapsed += Time::deltaTime()) {
    // In stopped time a frame adds nothing to the elapsed time, so without this the loop would run
    // until the game goes on.
    if (Time::timeScale() == 0) break;
    if (Image* i = image.Get())
      Tweens::Fade(AlphaGetter(image), AlphaSetter(image), flicker(Random()), Time::deltaTime())
          .SetTarget(*i);
    co_await NextFrame();
  }
  if (Image* i = image.Get()) i->color.a = 0;
}

void GameManagers::ShowNormalHurtImage() {
  if (ie_FlashHurt) StopRoutine(ie_FlashHurt);
  // The pulse has to end before the alpha is cleared, or its next step would colour the overlay
  // again.
  Tweens::Kill(kLowHealthTween);
  // Clear, keeping its own tint (the overlay has no picture, only its colour).
  if (Image* overlay = imgLowHealth.Get()) overlay->color.a = 0;
}

}  // namespace game
