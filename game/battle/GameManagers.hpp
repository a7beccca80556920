#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "game/data/MechaTables.hpp"

class AudioClip;
class Selectable;
class CanvasGroup;
class FollowCamera2D;
class Image;
class SkeletonAnimation;
class Text;
class TrackEntry;
struct AnimationEvent;

namespace game {

class DatabaseManager;
class Enemy;
class PlayerController;
class PopupGameOver;
class SoundController;
struct ElementCharacter;

// Runs one battle in "Campain", whatever the battle mode: places the player's current mecha,
// keeps the per-slot health and energy of the team, switches mechas, runs the skill and dash
// cooldowns, counts the battle time down, drives the registered creeps once per physics step
// and raises the three battle events.
class GameManagers : public Behaviour {
 public:
  static inline GameManagers* THIS = nullptr;
  // A mecha has been placed and may be tracked.
  static inline Event<> OnPlayerSpawn;
  // A team switch or a Vertia form swap starts: stop tracking the mecha.
  static inline Event<> OnChangePlayer;
  // The battle is over for the mecha on the field.
  static inline Event<> OnPlayerDeath;

  // Battle modes of Master::typeMap.
  static constexpr int kModeRaid = 0;
  static constexpr int kModeBaseTest = 1;
  static constexpr int kModeCampaign = 2;
  static constexpr int kModeBossTest = 4;

  static constexpr float kBattleSeconds = 300;
  static constexpr float kTutorialBattleSeconds = 1800;  // below tutorial stage 4
  static constexpr int kLongBattleStageBelow = 4;
  static constexpr float kVertiaSwapSeconds = 0.02f;
  static constexpr int kDropKinds = 6;
  // A team slot that indexes the per-slot arrays.
  static constexpr bool IsTeamSlot(int slot) {
    return slot >= 0 && slot < 3;
  }  // 0 gold, 1 gems, 2 nano chips, 3 to 5 experience items

  // Camera bounds of each boss arena, and how the mecha arrives there.
  struct BossArena {
    float left, top, right, bottom;
    int transitionKind;
    float orthographicSize;  // 0 keeps the camera's
  };
  static BossArena ArenaOf(int bossIndex);

  // Scene data.
  std::vector<std::string> mechaTemplates;  // index TypeMecha - 1; 6 is Vertia's heavy form
  std::vector<Handle<GameObject>> objBoss, objMapNormals;
  Handle<SkeletonAnimation> skeletonReady, skeletonWinLose, skeletonChangePlayerFx;
  Handle<GameObject> objStartPanel;
  Handle<Image> imgCharacter, imgAtk, imgSpecialSkill, imgBgSkill, imgDash, sliderImgPlayer, sliderImgSta,
      imgLowHealth, imgBossDie;
  Handle<Selectable> btnSkill, btnDash, btnChangeMecha;  // their interactable switch
  std::vector<int> sprAtks;                              // by TypeMecha; 7 is Vertia's heavy form
  Handle<Text> txtTimeCountDown;
  Handle<CanvasGroup> cgStopProgress;
  // End panels and the results screen.
  Handle<CanvasGroup> popUpWinFindMatch, popUpLoseFindMatch, popUpLoseEditMap, popUpSaveMap;
  Handle<Text> txtPopUpSaveMap, txtStopProgress;
  Handle<GameObject> objFailBoss_Exitbase, objFailSaveBase;
  Handle<PopupGameOver> scriptGameOver;

  // Battle state.
  Handle<GameObject> objPlayer;
  Handle<PlayerController> player;
  int indexMecha = 0;
  PlayerData data;
  int typeCharacter = 0;
  std::array<float, 3> healtInTestGame{}, sTaInGame{}, sTaMaxInGame{};
  float startTotalHealth = 0;
  float totalExpRecieve = 0;
  float timeCountDown = kBattleSeconds;
  std::vector<Handle<Enemy>> listEnemyScript;
  std::vector<int> listDropInGames = std::vector<int>(kDropKinds, 0);
  bool isPlayerSpawn = false, isMeetBoss = false, isWin = false, isChanginHero = false;
  bool isRight = true, isReloadDash = true, isReloadSkill = true;
  Vector2 posOldCharacter;
  int pointRecieve = 0;
  RoutineHandle ie_FlashHurt;

  // The roster entry of the mecha on the field, or null.
  ElementCharacter* characterUsing() const;

  // Called by foes, mechas and the level.
  void DestroyEnemyGetExp(float exp);
  void ReLoadSpecialSkill(float time, int minMana, int indexHero);
  void ReloadSkill(float time, int minMana, int indexHero);
  void ReloadDash(float time);
  void NotEnoughMana();
  void ShowLowHealth();
  void ShowNormalHurtImage();
  void CheckPlayerDead();
  void ChangeNewMecha(int number);
  void ChangeModeSpecialSkill(int mode);
  // The mecha on the field started dying: no switch or form swap until it is replaced.
  void MechaDying() { isMechaDying = true; }
  // Alive for the switch panel: the battle copy of health in the test modes, else the roster's.
  bool IsSlotAlive(int slot) const;

  // How the battle ends; each end runs once per battle.
  void PlayerWinFindMatch();
  void Surrenderer();
  // Raid and campaign loss and time-out; false when the battle had already ended.
  bool PlayerDeadFindMatch();
  void PlayerDeadEditMap();
  void FailSaveEditBase();
  void FailTestBoss();
  void PlayerDeadTestBoss();
  void SaveMapComplete();
  void ShowSaveWhenTutorialComplete();
  void CompleteTestBoss();
  bool isEndBattle() const { return isEndBattle_; }
  // Scene buttons.
  void ShowStopProgress();
  void ClosePopUp();
  void BtnYesPopUp();
  void LoadMainScreen();

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  Routine StartUp();
  Routine CountDown();
  Routine SkillCooldown(float time, int indexHero);
  Routine DashCooldown(float time);
  Routine FillOverTime(float time, Handle<Image> icon);
  Routine LowHealthWarning();
  Routine ReturnToMainScreen(std::string message);
  void SwitchSecondHalf();
  void OnSwitchFxEvent(TrackEntry& entry, const AnimationEvent& event);
  void OnSwitchFxComplete(TrackEntry& entry);
  void FinishSwitchFx();
  GameObject* MakeMecha(int templateIndex, Vector2 position);
  void SetHudSprites();
  void SetCountdownText();
  void TimeOut();
  void EndFightForMecha();
  void ShowLose();
  bool TryEndBattle();
  void CloseStopProgress();
  void RaidWinPoints();
  void RaidLossPoints();
  void SendRaidRecords();
  void PushToDefender(const char* title);
  void SendAttackRecord(int gold, int gems, int chips);
  void PlayMusicOnce(AudioClip SoundController::*clip);
  void ShowPanel(CanvasGroup* panel);
  Routine WinSequence();
  bool IsTestMode() const;
  void LogCharacterUsed(int typeMecha) const;
  void CarryFlagsFrom(const PlayerController& old);
  void GiveFlagsTo(PlayerController& fresh) const;
  FollowCamera2D* FollowCamera() const;
  bool ChooseStartingMecha(DatabaseManager& db);
  // Has a definition and a template, so it can be placed.
  bool CanField(const ElementCharacter& member) const;

  int characterUsingId_ = -1;
  bool isMechaDying = false;
  bool isEndBattle_ = false;
  bool switchPending_ = false;  // the second half of a team switch has not run yet
  Subscription fxEvent_, fxComplete_;
};

}  // namespace game
