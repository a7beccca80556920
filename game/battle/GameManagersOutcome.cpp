// How a battle ends. Each end runs once per battle; the bookkeeping of each mode follows here.
#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Prefs.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/FollowCamera2D.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/battle/GameManagers.hpp"
#include "game/battle/PopupGameOver.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/ObjectPooling.hpp"
#include "game/frame/SoundController.hpp"
#include "game/frame/Transition.hpp"
#include "game/online/HandleFireBase.hpp"
#include "game/online/NotificationManager.hpp"
#include "game/tutorial/TutCampaign.hpp"

namespace game {

namespace {
// Takes a battle from its deciding moment to the results panel and out to the next scene. The win
// and loss paths claim the battle through TryEndBattle, so whichever comes first shuts out the
// others. They then raise the death event, settle points where the mode has them, and show a
// panel. A win continues in the coroutine WinSequence, which branches on Master::typeMap, while
// the losses finish at once and leave only a fade running. Raid points pass through pointRecieve
// and the two user records in DatabaseManager, so they must be changed before anything is posted
// or shown.
constexpr const char* kLoseAnimation = "lose";
constexpr const char* kWinAppear = "win_appear";
constexpr const char* kWinLoop = "win_loop";
constexpr const char* kAvatarKey = "Avatar";
constexpr const char* kFailDefense = "Fail Defenses.";
constexpr const char* kSuccessfulDefense = "Successful Defense.";
constexpr const char* kDefenderBody = "Your base had been attacked, time to fight back";
constexpr const char* kPassBossTest = "PASS YOUR BOSS,UPGRADE DEFENSE BOSS PROTECT YOUR RESOURCES!";
constexpr const char* kFailBossTest =
    "FAIL TEST YOUR BOSS,UPGRADE YOUR TEAM AND TAKE MORE RESOURCE FROM ANOTHER PEOPLE!";
constexpr const char* kFailSaveBase = "FAIL SAVE YOUR BASE.EDIT YOUR BASE AND TRY SAVE IT AGAIN!";
constexpr const char* kBaseBuilt = "NEW BASE BUILD COMPLETE!";
constexpr const char* kQuitEditBase =
    "COMPLETE PROGRESS TO SAVE CURRENT YOUR MAP.DO YOU WANT TO BACK EDIT BASE!";
constexpr const char* kQuitBattle = "DO YOU WANT TO GO BACK.YOU WILL LOSE YOUR PROGRESS!";
constexpr int kMaxWinStreak = 50;
constexpr int kWinPointsBase = 15;
constexpr int kLossPointsBase = 12;
constexpr int kLossPointsWhenBelow = 10;
constexpr int kLastUnlockableLevel = 34;
constexpr int kQuitDialogLockedUpToStage = 6;
constexpr float kFlashSeconds = 0.5f;
constexpr float kWinPanelDelay = 1.167f;
constexpr float kLosePanelFadeSeconds = 0.3f;
constexpr float kBossTestFailFadeSeconds = 0.5f;
constexpr int kRaidQuest = 0;
constexpr int kCampaignQuest = 3;
constexpr int kTutorialStageWorldClear = 9;

// Visibility and touch are set separately, so a panel can be fully visible while it still ignores
// input; the raid win relies on this until its results are filled in. A missing panel is skipped,
// which lets callers pass Get() unchecked.
void SetPanel(CanvasGroup* panel, float alpha, bool touches) {
  if (!panel) return;
  panel->alpha = alpha;
  panel->blocksRaycasts = touches;
  panel->interactable = touches;
}

// Fades from the panel's current alpha to 1 and turns touches on only when the tween completes.
// Until then the panel keeps whatever touch setting it had.
void FadePanel(CanvasGroup* panel, float seconds) {
  if (!panel) return;
  // The callbacks hold a handle and look the panel up on each call, because the panel may be
  // destroyed while the tween is still running.
  Handle<CanvasGroup> group(panel);
  Tweens::Fade([group] { return group ? group->alpha : 1.0f; },
               [group](float a) {
                 if (CanvasGroup* g = group.Get()) g->alpha = a;
               },
               1, seconds)
      .SetRealTime()  // an end may come while the quit dialog or the team panel stops time
      .SetTarget(*panel)
      .OnComplete([group] { SetPanel(group.Get(), 1, true); });
}

std::string LevelText() {
  // indexCampaign counts from 0 and the logged level from 1, so index 0 is logged as level 1.
  return "LEVEL_" + HandleFireBase::ThreeDigits(Master::indexCampaign + 1);
}

void LogCampaign(const char* key) {
  if (HandleFireBase* analytics = HandleFireBase::THIS.Get())
    analytics->LogEventWithParam(AnalyticsEvent::kPlayCampaign, {key, LevelText()});
}

void HideAllPooled() {
  if (ObjectPooling* pool = Master::ObjectPoolingMaster.Get()) pool->DeactiveChild();
}

void ShowTransition() {
  if (Transition* transition = Master::transition.Get()) transition->gameObject().SetActive(true);
}
}  // namespace

// Gatekeeper of the end paths: the first caller gets true and sets the flag, later callers get
// false and must return without side effects. The flag also blocks ShowStopProgress and
// BtnYesPopUp from then on.
bool GameManagers::TryEndBattle() {
  if (isEndBattle_) return false;
  isEndBattle_ = true;
  // The quit dialog or the team panel may hold time still; the end panels and what follows run on.
  Time::SetTimeScale(1);
  return true;
}

void GameManagers::EndFightForMecha() {
  // With no subscriber left there is nobody to tell, so the mecha is not marked dead either.
  // Otherwise isDeath is set before the event is raised, so that handlers already see it.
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

void GameManagers::CloseStopProgress() {
  CanvasGroup* dialog = cgStopProgress.Get();
  // An open dialog has an alpha of exactly 1 because SetPanel assigns it directly, so the exact
  // comparison holds.
  if (dialog && dialog->alpha == 1) SetPanel(dialog, 0, false);
}

// Takes a pointer to a member of SoundController, so callers can name a clip without first
// checking that the controller exists.
void GameManagers::PlayMusicOnce(AudioClip SoundController::*clip) {
  if (SoundController* sound = SoundController::THIS.Get()) sound->PlaySound(sound->*clip, false);
}

void GameManagers::ShowPanel(CanvasGroup* panel) {
  SetPanel(panel, 1, true);
}

// The title is worded from the defender's side: a won raid sends the failed defense title, a lost
// or abandoned one the successful defense title. The body is the same in both cases.
void GameManagers::PushToDefender(const char* title) {
  DatabaseManager* db = Master::DataBase.Get();
  NotificationManager* push = NotificationManager::THIS.Get();
  if (!db || !push) {
    Log::Warning("battle: no push to the defender (", title, ")");
    return;
  }
  push->Button_SendNotification_OtherPlayer(db->userOtherData.userId, title, kDefenderBody);
}

void GameManagers::SendAttackRecord(int gold, int gems, int chips) {
  DatabaseManager* db = Master::DataBase.Get();
  if (!db) return;
  // pointRecieve is read as it stands, so the caller must set it first; BtnYesPopUp zeroes it for
  // a quit.
  const AttackPlayerInfor record(db->userData.userId, db->userData.userName, gold, gems, chips, pointRecieve,
                                 db->userOtherData.userPoint);
  db->SetIdPlayerAttack(db->userOtherData.userId, &record);
}

// Posts the attacker's current userPoint, so both user records must already hold the result of the
// raid when this is called.
void GameManagers::SendRaidRecords() {
  DatabaseManager* db = Master::DataBase.Get();
  if (!db) return;
  db->PostScoreBttn(db->userData.userPoint, Prefs::GetString(kAvatarKey));
  db->SaveDataUser(true);
  db->SaveDataUser(false);
}

void GameManagers::RaidWinPoints() {
  DatabaseManager* db = Master::DataBase.Get();
  if (!db) return;
  UserData& attacker = db->userData;
  UserData& defender = db->userOtherData;
  // The streak is raised before the points are worked out, so this win already counts. A streak of
  // 3 becomes 4 and pays 4 + 15 = 19 points; at the cap of 50 a win pays 65.
  attacker.userWinStreak = std::min(attacker.userWinStreak + 1, kMaxWinStreak);
  pointRecieve = attacker.userWinStreak + kWinPointsBase;
  attacker.userPoint += pointRecieve;
  attacker.successfullRaids += 1;
  defender.failDefenses += 1;
  SendRaidRecords();
}

void GameManagers::RaidLossPoints() {
  DatabaseManager* db = Master::DataBase.Get();
  if (!db) return;
  UserData& attacker = db->userData;
  UserData& defender = db->userOtherData;
  // An attacker with fewer points than the defender loses 10, one with equal or more loses 12. The
  // total stops at zero: 5 points minus 12 leaves 0.
  const int cost = attacker.userPoint < defender.userPoint ? kLossPointsWhenBelow : kLossPointsBase;
  attacker.userPoint = std::max(0, attacker.userPoint - cost);
  pointRecieve = -kLossPointsBase - attacker.userWinStreak;
  // Must run before the streak is reset below, since the defender's gain includes it. With a
  // streak of 4 the defender gains 12 + 4 = 16 and pointRecieve is -16.
  defender.userPoint += kLossPointsBase + attacker.userWinStreak;
  attacker.userWinStreak = 0;
  attacker.failRaids += 1;
  defender.successfulDefenses += 1;
  SendRaidRecords();
}

// ---- win ----

void GameManagers::PlayerWinFindMatch() {
  if (!TryEndBattle()) return;
  isWin = true;
  Master::isLockBack = true;
  EndFightForMecha();
  if (FollowCamera2D* camera = FollowCamera()) camera->Shake(0);
  if (Image* flash = imgBossDie.Get()) flash->gameObject().SetActive(true);
  // Points are settled before the win sequence starts, because that sequence picks the league
  // reward from the new total.
  if (Master::typeMap == kModeRaid) RaidWinPoints();
  StartRoutine(WinSequence());
}

// Runs the flash, the music and then the branch for the battle mode. Scene objects are looked up
// through handles after the waits, as they may be gone by then.
Routine GameManagers::WinSequence() {
  if (Image* flash = imgBossDie.Get()) {
    Handle<Image> image(flash);
    auto get = [image] { return image ? image->color.a : 0.0f; };
    auto set = [image](float a) {
      if (Image* i = image.Get()) i->color.a = a;
    };
    Tweens::Fade(get, set, 1, kFlashSeconds).SetEase(Ease::InSine).SetTarget(*flash);
    co_await Seconds(kFlashSeconds);
    // The image may have been destroyed during the wait. The fade out is then skipped but the
    // second wait still runs, so the timing stays the same.
    if (image) Tweens::Fade(get, set, 0, kFlashSeconds).SetEase(Ease::OutSine).SetTarget(*image.Get());
    co_await Seconds(kFlashSeconds);
    if (Image* i = image.Get()) i->gameObject().SetActive(false);
  } else {
    // Without a flash image the same 0.5 + 0.5 = 1 second passes, so the music and panels come at
    // the usual moment.
    co_await Seconds(2 * kFlashSeconds);
  }
  PlayMusicOnce(&SoundController::victoryAudio);
  DatabaseManager* db = Master::DataBase.Get();

  // The boss test has its own panel and pays no reward here, so it leaves before the raid and
  // campaign branches.
  if (Master::typeMap == kModeBossTest) {
    CompleteTestBoss();
    co_return;
  }
  if (Master::typeMap == kModeRaid) {
    if (SkeletonAnimation* skeleton = skeletonWinLose.Get()) {
      skeleton->gameObject().SetActive(true);
      skeleton->state().SetAnimation(0, kWinAppear, false);
      // Queued on the same track, so the loop takes over once the appear animation has played.
      skeleton->state().AddAnimation(0, kWinLoop, true, 0);
    }
    if (db) {
      const int league = db->GetRankPlayer(db->userData.userPoint);
      // The negative check must come first: cast to size_t, -1 would become a huge number. A
      // league without a row gives no experience and logs an error, and the sequence goes on.
      if (league >= 0 && static_cast<std::size_t>(league) < db->listRaidRewardRanks.size())
        db->userData.CurrentExpPlayer += db->listRaidRewardRanks[league].ExpPlayer;
      else
        Log::Error("battle: no raid reward row for league ", league);
    }
    PushToDefender(kFailDefense);
    co_await Seconds(kWinPanelDelay);
    // The panel is visible but ignores touches until the results call and the daily quest have
    // run; ShowPanel below then opens it for input.
    SetPanel(popUpWinFindMatch.Get(), 1, false);
    if (PopupGameOver* results = scriptGameOver.Get()) results->CheckRecieveChipFromFinding();
    Master::CompleteDailyQuest(kRaidQuest);
    ShowPanel(popUpWinFindMatch.Get());
    co_return;
  }
  if (Master::typeMap == kModeCampaign) {
    LogCampaign(AnalyticsEvent::kCampaignWinLevel);
    // Only a win on the newest unlocked level opens another one, so replaying an older level
    // changes nothing.
    if (db && db->userData.numberCampaignUnlocked == Master::intLevelEditCampaign) {
      // Winning level 34 raises the count to 35; at 35 it stays there, and the unchanged value is
      // still saved.
      if (db->userData.numberCampaignUnlocked <= kLastUnlockableLevel) db->userData.numberCampaignUnlocked += 1;
      db->SaveElementUserData("user.numberCampaignUnlocked", std::to_string(db->userData.numberCampaignUnlocked));
    }
    if (SkeletonAnimation* skeleton = skeletonWinLose.Get()) {
      skeleton->gameObject().SetActive(true);
      skeleton->state().SetAnimation(0, kWinAppear, false);
      skeleton->state().AddAnimation(0, kWinLoop, true, 0);
    }
    Master::CompleteDailyQuest(kCampaignQuest);
    if (db) {
      const int level = Master::indexCampaign;
      // The reward table is indexed from 0 by indexCampaign itself, without the + 1 used for the
      // logged level name.
      if (level >= 0 && static_cast<std::size_t>(level) < db->rewardCampaignWins.size())
        db->userData.CurrentExpPlayer += db->rewardCampaignWins[level].expPlayer;
      else
        Log::Error("battle: no campaign reward row for level ", level);
    }
    co_await Seconds(kWinPanelDelay);
    if (PopupGameOver* results = scriptGameOver.Get()) results->CheckRecieveRewardCampaign();
    if (TutCampaign* tutorial = TutCampaign::THIS.Get();
        tutorial && db && db->userData.IndexProgressTutorial == kTutorialStageWorldClear) {
      // The flags are tested in order and only the first one set runs its tutorial ending, before
      // the win panel opens.
      if (tutorial->isFirstRivovEvozi)
        tutorial->EndCampaign1();
      else if (tutorial->isFirstDidirevIdidav)
        tutorial->EndCampaign2();
      else if (tutorial->isFirstVuvuRurovoz)
        tutorial->EndCampaign3();
      else if (tutorial->isFirstJungle)
        tutorial->EndTutCampaign4();
    }
    ShowPanel(popUpWinFindMatch.Get());
  }
}

// Does not claim the battle itself. When it is reached through WinSequence, PlayerWinFindMatch has
// already done so.
void GameManagers::CompleteTestBoss() {
  Master::isLockBack = true;
  PlayMusicOnce(&SoundController::victoryAudio);
  if (Text* text = txtPopUpSaveMap.Get()) text->text = kPassBossTest;
  ShowPanel(popUpSaveMap.Get());
}

// Raises the death event without claiming the battle, so a win or loss can still run afterwards.
void GameManagers::Surrenderer() {
  EndFightForMecha();
}

// ---- losses ----

bool GameManagers::PlayerDeadFindMatch() {
  // The result tells the caller whether this call was the one that ended the battle.
  if (!TryEndBattle()) return false;
  Master::isLockBack = true;
  const bool raid = Master::typeMap == kModeRaid;
  if (raid)
    PushToDefender(kSuccessfulDefense);
  else
    LogCampaign(AnalyticsEvent::kCampaignLoseLevel);
  CloseStopProgress();
  PlayMusicOnce(&SoundController::failAudio);
  EndFightForMecha();
  // Points are settled before the results screen is called, so it runs with the new totals in
  // place.
  if (raid) RaidLossPoints();
  ShowLose();
  if (PopupGameOver* results = scriptGameOver.Get()) results->ShowLose(raid);
  FadePanel(popUpLoseFindMatch.Get(), kLosePanelFadeSeconds);
  return true;
}

void GameManagers::PlayerDeadEditMap() {
  if (!TryEndBattle()) return;
  Master::isLockBack = true;
  CloseStopProgress();
  PlayMusicOnce(&SoundController::failAudio);
  EndFightForMecha();
  ShowLose();
  if (PopupGameOver* results = scriptGameOver.Get()) results->ShowLose(false);
  FadePanel(popUpLoseEditMap.Get(), kLosePanelFadeSeconds);
}

void GameManagers::FailSaveEditBase() {
  // The fight goes on for the mecha: the base can be left from the dialog.
  if (!TryEndBattle()) return;
  Master::isLockBack = true;
  PlayMusicOnce(&SoundController::failAudio);
  CloseStopProgress();
  // The quit dialog is reused here. ShowStopProgress switches these two objects the other way
  // round, so both places must set both of them.
  if (GameObject* exits = objFailBoss_Exitbase.Get()) exits->SetActive(false);
  if (GameObject* retry = objFailSaveBase.Get()) retry->SetActive(true);
  if (Text* text = txtStopProgress.Get()) text->text = kFailSaveBase;
  ShowPanel(cgStopProgress.Get());
}

void GameManagers::FailTestBoss() {
  if (!TryEndBattle()) return;
  Master::isLockBack = true;
  PlayMusicOnce(&SoundController::failAudio);
  CloseStopProgress();
  if (Text* text = txtPopUpSaveMap.Get()) text->text = kFailBossTest;
  // The panel appears at once but without touches. The fade below then runs from 1 to 1, so it
  // changes nothing visible and only holds input back for half a second.
  SetPanel(popUpSaveMap.Get(), 1, false);
  FadePanel(popUpSaveMap.Get(), kBossTestFailFadeSeconds);
}

void GameManagers::PlayerDeadTestBoss() {
  if (!TryEndBattle()) return;
  Master::isLockBack = true;
  CloseStopProgress();
  PlayMusicOnce(&SoundController::failAudio);
  EndFightForMecha();
}

// ---- the verified base ----

void GameManagers::ShowSaveWhenTutorialComplete() {
  // Leaves the end-of-battle flag alone; it only locks the back action, plays the music and opens
  // the save panel with its text.
  Master::isLockBack = true;
  PlayMusicOnce(&SoundController::victoryAudio);
  if (Text* text = txtPopUpSaveMap.Get()) text->text = kBaseBuilt;
  ShowPanel(popUpSaveMap.Get());
}

void GameManagers::SaveMapComplete() {
  ShowSaveWhenTutorialComplete();
  if (GameObject* mecha = objPlayer.Get()) mecha->SetActive(false);
}

// ---- quit and leave ----

void GameManagers::ShowStopProgress() {
  DatabaseManager* db = Master::DataBase.Get();
  // The dialog stays shut after an end, without user data, and up to tutorial stage 6; stage 7 is
  // the first that can open it.
  if (isEndBattle_ || !db || db->userData.IndexProgressTutorial <= kQuitDialogLockedUpToStage) return;
  // Time stays stopped until ClosePopUp, BtnYesPopUp or TryEndBattle sets the scale back to 1, so
  // a new way out of the dialog must do the same.
  Time::SetTimeScale(0);
  db->SaveListCharacter();
  if (GameObject* exits = objFailBoss_Exitbase.Get()) exits->SetActive(true);
  if (GameObject* retry = objFailSaveBase.Get()) retry->SetActive(false);
  if (Text* text = txtStopProgress.Get()) text->text = Master::typeMap == kModeBaseTest ? kQuitEditBase : kQuitBattle;
  ShowPanel(cgStopProgress.Get());
}

void GameManagers::ClosePopUp() {
  Time::SetTimeScale(1);
  Master::BackClick(false);
}

void GameManagers::BtnYesPopUp() {
  // After an end its own panel leaves the battle: a quit then would skip what the end still pays.
  if (isEndBattle_) return;
  Time::SetTimeScale(1);
  HideAllPooled();
  ShowTransition();
  // Leaving a base test returns to the editor and skips the raid bookkeeping below.
  if (Master::typeMap == kModeBaseTest) {
    Transition::LoadNewScene("EditMap", -1, -1);
    return;
  }
  if (Master::typeMap == kModeRaid) {
    // Claims the battle so that no later end can change points during the scene change. It cannot
    // fail here, since an ended battle returned at the top.
    TryEndBattle();
    // A quit costs no points; the defender still learns of the raid and what was picked up.
    pointRecieve = 0;
    // The first three drop slots are gold, gems and nano chips; the experience items in slots 3 to
    // 5 are not reported.
    SendAttackRecord(listDropInGames[0], listDropInGames[1], listDropInGames[2]);
    PushToDefender(kSuccessfulDefense);
  }
  Transition::LoadNewScene("MainScreen", 1, 1);
}

void GameManagers::LoadMainScreen() {
  HideAllPooled();
  ShowTransition();
  // The end paths lock the back action through this shared flag, so it has to be released before
  // the main screen loads.
  Master::isLockBack = false;
  Transition::LoadNewScene("MainScreen", 1, 1);
}

}  // namespace game
