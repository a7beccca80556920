/*
 * Plays battles on the headless clock and checks how GameManagers runs them: spawn, countdown,
 * team switch, form swap, skill cooldown, death and loss. The usual path is to set the team and
 * mode, subscribe to the static events, load "Campain" and step until a mecha stands on the field,
 * then read the state through battle() and db(). Team and mode come before the load because the
 * battle picks its mecha from them. Several tests subscribe to OnPlayerSpawn with an empty
 * handler, since isPlayerSpawn stays false when nobody listens. The last test builds its own world
 * without the fixture.
 */
#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/DateTime.hpp"
#include "engine/services/Services.hpp"
#include "engine/services/backend/BackendClient.hpp"
#include "engine/services/backend/RecordingTransport.hpp"
#include "engine/render/FollowCamera2D.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Text.hpp"
#include "game/battle/TeamSwitchKey.hpp"
#include "game/creeps/Enemy.hpp"
#include "game/frame/PauseTimers.hpp"
#include "tests/game/battle/BattleWorld.hpp"

using battle_fixture::BattleWorld;
using game::GameManagers;

namespace {

class BattleManager : public BattleWorld {
 protected:
  // Reads through battle(), so the battle scene has to be loaded first. The same label also shows
  // messages such as "Lose".
  std::string countdown() { return battle()->txtTimeCountDown->text; }
};

// Counts its per-step calls; it tracks the mecha like a creep does.
class CountingCreep : public game::Enemy {
 public:
  int checks = 0;
  void CheckPlayer() override { ++checks; }
  void OnEnable() override {
    // The handler does nothing; what counts is that OnPlayerSpawn has a subscriber, so that
    // isPlayerSpawn, which the test waits for, can become true.
    spawn_ = GameManagers::OnPlayerSpawn.Subscribe(*this, [] {});
  }

 private:
  // A member, so that the subscription outlives the OnEnable call that makes it.
  Subscription spawn_;
};

TEST_F(BattleManager, PlacesTheMechaAtSpawnAfterReadyAndRaisesSpawnOnce) {
  int spawns = 0;
  Subscription counting = GameManagers::OnPlayerSpawn.Subscribe([&] { ++spawns; });
  world.LoadScene("Campain");
  // No mecha at 1.4 s but one within the next second: the two waits bracket the end of the ready
  // animation.
  world.StepSeconds(1.4f);
  EXPECT_EQ(mecha(), nullptr) << "not before the ready animation ends";
  ASSERT_TRUE(world.StepUntil([&] { return mecha() != nullptr; }, 1));
  EXPECT_EQ(position(), Vector2(0, 0)) << "at the object tagged Spawn";
  EXPECT_EQ(spawns, 1);
  EXPECT_TRUE(battle()->isPlayerSpawn);
  EXPECT_FALSE(battle()->objStartPanel->activeSelf());
  EXPECT_TRUE(battle()->txtTimeCountDown->gameObject().activeSelf());
  EXPECT_EQ(countdown(), "05:00");
  // Runs on past the spawn so that a second spawn event would show in the counter.
  world.StepSeconds(2);
  EXPECT_EQ(spawns, 1);
  EXPECT_EQ(world.engine().FindObjectOfType<FollowCamera2D>()->targetCount(), 1)
      << "the mecha follows itself";
  EXPECT_FALSE(battle()->btnChangeMecha->interactable) << "a team of one cannot switch";
  EXPECT_FLOAT_EQ(mecha()->maxHealth, 101);
  EXPECT_FLOAT_EQ(battle()->sTaInGame[0], 51);
  EXPECT_FLOAT_EQ(battle()->sliderImgPlayer->fillAmount, 1);
  ASSERT_FALSE(game::Master::stackCanvasGroup.empty());
  EXPECT_EQ(game::Master::stackCanvasGroup.back().cg.Get(), battle()->cgStopProgress.Get());
  EXPECT_FLOAT_EQ(battle()->cgStopProgress->alpha, 0) << "the quit dialog waits on the stack, closed";
}

TEST_F(BattleManager, CountdownTicksInRealTimeAndTimesOutWithoutReachingZero) {
  StartBattle();
  world.StepSeconds(1.02f);
  EXPECT_EQ(countdown(), "04:59");
  Time::SetTimeScale(0);
  world.StepSeconds(1.0f);
  EXPECT_EQ(countdown(), "04:58") << "real time goes on at time scale 0";
  Time::SetTimeScale(1);

  int ends = 0;
  Subscription ending = GameManagers::OnPlayerDeath.Subscribe([&] { ++ends; });
  // With 3 seconds left, 300 single frames are watched, so "00:00" would be noticed even if it
  // showed for one frame only.
  battle()->timeCountDown = 3;
  bool sawZero = false;
  for (int frame = 0; frame < 5 * 60; ++frame) {
    world.Step();
    sawZero = sawZero || countdown() == "00:00";
  }
  EXPECT_FALSE(sawZero);
  EXPECT_EQ(countdown(), "Lose");
  EXPECT_FALSE(mecha()->gameObject().activeSelf());
  EXPECT_TRUE(battle()->isEndBattle());
  EXPECT_EQ(ends, 1) << "a campaign time-out ends the fight for the mecha";
  // Unlike a campaign loss by damage, where the selected slot becomes -1.
  EXPECT_EQ(db().userData.IndexSelectedTeamManager, 0) << "a time-out keeps the selected slot";
}

TEST_F(BattleManager, ThirtySecondsAwayComeOffTheCountdown) {
  auto transport = std::make_shared<RecordingTransport>();
  // Replies scripted on this transport now decide what the server time is.
  Services::SetBackend(std::make_shared<BackendClient>(transport));
  const DateTime start = *DateTime::FromParts(2027, 3, 1, 12, 0, 0);
  auto timeReply = [](DateTime time) { return R"({"scriptData":{"Time":")" + time.ToString() + R"("}})"; };
  game::Master::dateTimeNow = start;
  StartBattle();
  // Stops about halfway between two one-second ticks, so the few steps below take no second off
  // themselves and the difference is exactly the time away.
  world.StepSeconds(2.5f);
  const float before = battle()->timeCountDown;

  // Each reply is scripted before the focus change that asks for it. Focus is lost at 12:01:40
  // (start + 100 s) and comes back at 12:02:10 (start + 130 s), which makes 30 s away.
  transport->Script("GET_TIME_SERVER", timeReply(start.AddSeconds(100)));
  world.engine().SetApplicationFocus(false);
  world.Step(2);
  transport->Script("GET_TIME_SERVER", timeReply(start.AddSeconds(130)));
  world.engine().SetApplicationFocus(true);
  world.Step(2);
  EXPECT_FLOAT_EQ(battle()->timeCountDown, before - 30);

  world.LoadScene("Hub");
  EXPECT_EQ(game::PauseTimers::timeCountDown, nullptr) << "the countdown goes with its battle";
  // This is static state that outlives the test's world, so it is put back for the tests that
  // follow.
  game::Master::dateTimeNow = DateTime::MinValue();
}

TEST_F(BattleManager, TheTutorialBattleIsLonger) {
  const struct {
    int stage;
    float seconds;
  } cases[] = {{3, 1800}, {4, 300}, {9, 300}};
  // Only stage 3 gets the 1800 seconds; stage 4, right after it, already has the usual 300. The
  // value is read without a step, so it must be set by the load itself.
  for (const auto& c : cases) {
    db().userData.IndexProgressTutorial = c.stage;
    world.LoadScene("Campain");
    EXPECT_FLOAT_EQ(battle()->timeCountDown, c.seconds) << "stage " << c.stage;
  }
}

TEST_F(BattleManager, CreepsTickEachPhysicsStepWhileTheMechaIsTracked) {
  world.LoadScene("Campain");
  GameObject& object = world.engine().CreateGameObject("Creep");
  auto& creep = object.AddComponent<CountingCreep>();
  // Being in listEnemyScript is what gets a creep its CheckPlayer calls from the battle.
  battle()->listEnemyScript.emplace_back(&creep);
  world.StepSeconds(1.0f);
  EXPECT_EQ(creep.checks, 0) << "nothing ticks before the spawn";
  ASSERT_TRUE(world.StepUntil([&] { return battle()->isPlayerSpawn; }, 2));
  const int before = creep.checks;
  // Taken together with the creep's count, so both differences cover the same stretch of time
  // however many physics steps it holds.
  const std::int64_t steps = Time::fixedStepCount();
  world.StepSeconds(1.0f);
  EXPECT_EQ(creep.checks - before, Time::fixedStepCount() - steps) << "once per physics step";
  battle()->isMeetBoss = true;
  const int atBoss = creep.checks;
  world.StepSeconds(0.5f);
  EXPECT_EQ(creep.checks, atBoss) << "no creep ticks in the boss area";
}

TEST_F(BattleManager, WithoutSpawnSubscribersNothingIsTracked) {
  // StartBattle has already asserted that a mecha is on the ground, so the flag is false for want
  // of a subscriber and not for want of a spawn.
  StartBattle();
  EXPECT_FALSE(battle()->isPlayerSpawn);
}

TEST_F(BattleManager, TeamSwitchPlacesTheNextMechaWhereTheOldOneStood) {
  SetTeam({{1, 0, 101}, {3, 1, 101}});
  int changes = 0, spawns = 0;
  Subscription a = GameManagers::OnChangePlayer.Subscribe([&] { ++changes; });
  Subscription b = GameManagers::OnPlayerSpawn.Subscribe([&] { ++spawns; });
  StartBattle();
  EXPECT_TRUE(battle()->btnChangeMecha->interactable);
  // Walking left makes the facing differ from a mecha that looks right, and the dash starts a
  // cooldown that must survive the switch. The long wait lets the mecha come to rest, so its
  // position is a fixed point to compare with.
  world.Hold("Horizontal", -1);
  world.StepSeconds(0.4f);
  world.Hold("Horizontal", 0);
  world.StepSeconds(0.3f);
  Tap("Dash");
  world.StepSeconds(1.5f);  // at rest against the wall, the dash still cooling down
  const Vector2 old = position();
  game::PlayerController* first = mecha();
  ASSERT_FALSE(first->isMoveRight);

  Tap(game::TeamSwitchKey::kButton);
  EXPECT_TRUE(battle()->isChanginHero);
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(first->gameObject().activeSelf());
  battle()->ChangeNewMecha(0);  // during the effect: ignored
  ASSERT_TRUE(world.StepUntil([&] { return mecha() && mecha() != first; }, 2));
  game::PlayerController* second = mecha();
  // The new mecha stands at the old one's resting place, not at the Spawn object.
  EXPECT_LT(Vector2::Distance(second->transform().position(), old), 1e-4f);
  EXPECT_EQ(spawns, 2);
  EXPECT_EQ(battle()->indexMecha, 1);
  EXPECT_EQ(db().userData.IndexSelectedTeamManager, 1);
  world.Step(2);
  EXPECT_EQ(second->typeMecha, 3);
  EXPECT_EQ(second->indexHero, 1);
  EXPECT_FALSE(second->isMoveRight) << "the facing carries over";
  // isReloadDash is false while the dash cools down and true once it can be used again.
  EXPECT_FALSE(second->isReloadDash) << "so does the dash cooldown";
  ASSERT_TRUE(world.StepUntil([&] { return !battle()->isChanginHero; }, 2));
  EXPECT_EQ(changes, 1) << "the switch during the effect started nothing";
  EXPECT_FALSE(battle()->skeletonChangePlayerFx->gameObject().activeSelf());
  ASSERT_TRUE(world.StepUntil([&] { return second->isReloadDash; }, 6))
      << "the cooldown ends on the new mecha";
}

TEST_F(BattleManager, DeathLeavesTheTeamAndTheNextMemberTakesOver) {
  // Slot 0 dies from the 50 damage, slot 1 has 1 health and slot 2 is healthy, so the takeover has
  // to skip a member.
  SetTeam({{1, 0, 30}, {3, 1, 1}, {2, 2, 101}});
  Subscription tracked = GameManagers::OnPlayerSpawn.Subscribe([] {});
  StartBattle();
  game::PlayerController* first = mecha();
  // Away from the spawn point at (0, 0), so that the check on x below tells a takeover in place
  // from a fresh spawn.
  first->transform().SetPosition({-2, 0});
  world.Step();
  first->TakeDamage(50);
  EXPECT_TRUE(first->isDeath);
  world.StepSeconds(0.5f);
  battle()->ChangeNewMecha(1);
  battle()->ChangeModeSpecialSkill(1);
  EXPECT_FALSE(battle()->isChanginHero) << "no switch or form swap while a death is under way";
  ASSERT_TRUE(first->gameObject().activeSelf());
  // Together with the 0.5 s above this is 1.05 s after the death, just past the moment of hiding.
  world.StepSeconds(0.55f);
  EXPECT_FALSE(first->gameObject().activeSelf()) << "hidden 1 s after death";
  EXPECT_EQ(db().characterManager.listCharacterTeam[0].IndexOfChooseManager, -1) << "left the team";
  // The dead member's stored health ends at 2, not at 0.
  EXPECT_FLOAT_EQ(db().characterManager.listCharacterTeam[0].CurrentHealth, 2);
  ASSERT_TRUE(world.StepUntil([&] { return mecha() && mecha() != first; }, 2));
  EXPECT_EQ(battle()->indexMecha, 2) << "a mecha with 1 health counts as dead";
  EXPECT_NEAR(position().x, -2, 0.01f);
  EXPECT_FALSE(battle()->isEndBattle());
}

TEST_F(BattleManager, LosingTheLastMechaEndsTheBattleOnce) {
  const struct {
    int mode;
    int slotAfter;      // of the dead mecha's roster entry
    int selectedAfter;  // UserData::IndexSelectedTeamManager
  } cases[] = {{GameManagers::kModeCampaign, -1, -1},
               {GameManagers::kModeRaid, -1, -1},
               {GameManagers::kModeBaseTest, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    game::Master::typeMap = c.mode;
    SetTeam({{1, 0, 10}});
    int ends = 0;
    Subscription ending = GameManagers::OnPlayerDeath.Subscribe([&] { ++ends; });
    StartBattle();
    // Lowered as well as the roster's health, so that 20 damage is enough to kill in each of the
    // modes.
    battle()->healtInTestGame[0] = 10;
    mecha()->TakeDamage(20);
    world.StepSeconds(1.1f);
    EXPECT_TRUE(battle()->isEndBattle());
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(db().characterManager.listCharacterTeam[0].IndexOfChooseManager, c.slotAfter);
    EXPECT_EQ(db().userData.IndexSelectedTeamManager, c.selectedAfter);
    EXPECT_TRUE(battle()->skeletonWinLose->gameObject().activeSelf()) << "the loss shows";
    // A win reported after the loss must change nothing: isWin stays false and no second end is
    // raised.
    battle()->PlayerWinFindMatch();
    EXPECT_FALSE(battle()->isWin) << "a battle ends once";
    EXPECT_EQ(ends, 1);
  }
}

TEST_F(BattleManager, AStoredSlotNamingNobodyFallsBackToTheFirstTeamMember) {
  // No member has slot -1, so the battle takes the one in slot 2. indexMecha holds the slot
  // number, not the position in the roster, which is 0 here.
  SetTeam({{3, 2, 101}}, -1);
  StartBattle();
  EXPECT_EQ(battle()->indexMecha, 2);
  EXPECT_EQ(db().userData.IndexSelectedTeamManager, 2);
  EXPECT_EQ(mecha()->indexHero, 2);
  EXPECT_EQ(mecha()->typeMecha, 3);
}

TEST_F(BattleManager, AnEmptyTeamReturnsToTheMainScreenWithAMessage) {
  // The roster has an entry, but slot -1 means it is not in the team.
  SetTeam({{1, -1, 101}});
  world.LoadScene("Campain");
  world.StepSeconds(1);
  EXPECT_EQ(mecha(), nullptr);
  EXPECT_EQ(battle()->txtTimeCountDown->text, "you must have least one character in the team");
  ASSERT_TRUE(world.StepUntil([&] { return world.engine().activeSceneName() == "MainScreen"; }, 5));
}

TEST_F(BattleManager, SkillCooldownPaysEnergyOnceAndTestsTheSlotOnTheFieldAtItsEnd) {
  StartBattle();
  // The cost of 20 is taken when the cooldown starts: 51 - 20 = 31. At its end 31 still covers
  // another use, so the button comes back.
  battle()->ReLoadSpecialSkill(1.0f, 0, 0);
  EXPECT_FLOAT_EQ(battle()->sTaInGame[0], 31);
  EXPECT_FALSE(battle()->btnSkill->interactable);
  EXPECT_FALSE(battle()->imgBgSkill->raycastTarget);
  world.StepSeconds(0.5f);
  EXPECT_NEAR(battle()->imgSpecialSkill->fillAmount, 0.5f, 0.05f);
  world.StepSeconds(0.6f);
  EXPECT_TRUE(battle()->btnSkill->interactable) << "31 left, the skill costs 20";
  EXPECT_TRUE(mecha()->isReloadSkill);
  // The second use leaves 31 - 20 = 11, less than the cost, so the button stays off although the
  // cooldown is over and its overlay is hidden.
  battle()->ReLoadSpecialSkill(1.0f, 0, 0);
  world.StepSeconds(1.1f);
  EXPECT_FLOAT_EQ(battle()->sTaInGame[0], 11) << "no energy comes back";
  EXPECT_FALSE(battle()->btnSkill->interactable);
  EXPECT_FALSE(battle()->imgSpecialSkill->gameObject().activeSelf());
}

TEST_F(BattleManager, LowHealthWarningPulsesUntilTheNextHealthyMecha) {
  StartBattle();
  // Leaves 31 of 101 health, low enough to start the warning. The five hits of 1 below keep it low
  // without killing.
  mecha()->TakeDamage(70);
  world.StepSeconds(1);
  EXPECT_GT(Tweens::ActiveCount(), 0);
  EXPECT_TRUE(Tweens::IsTweening("panelHealth"));
  for (int hit = 0; hit < 5; ++hit) mecha()->TakeDamage(1);
  world.Step();
  EXPECT_EQ(Tweens::Kill("panelHealth"), 1) << "one pulse, however many hits";
  battle()->ShowNormalHurtImage();
  EXPECT_FLOAT_EQ(battle()->imgLowHealth->color.a, 0);
}

}  // namespace

namespace {

TEST_F(BattleManager, DelayedActionsOfAMechaGoneInASwitchTouchNothing) {
  SetTeam({{1, 0, 101}, {3, 1, 101}});
  StartBattle();
  game::PlayerController* first = mecha();
  first->HitKnockBack(true, 2, 1.5f);  // the hub carries its end
  world.StepSeconds(0.2f);
  battle()->ChangeNewMecha(1);
  ASSERT_TRUE(world.StepUntil([&] { return mecha() && mecha() != first; }, 2));
  game::PlayerController* second = mecha();
  second->HitKnockBack(false, 2, 3);
  // By the end of this wait the first mecha's 1.5 s are over while the second's 3 s still run, so
  // a release reaching the wrong mecha would show as isFrezee being false.
  world.StepSeconds(2);
  EXPECT_TRUE(second->isFrezee) << "the old mecha's release left the new one alone";
}

TEST_F(BattleManager, VertiaSwapsFormsInPlaceOnTheSameSlot) {
  SetTeam({{6, 1, 101}}, 1);
  int changes = 0;
  Subscription a = GameManagers::OnChangePlayer.Subscribe([&] { ++changes; });
  Subscription b = GameManagers::OnPlayerSpawn.Subscribe([] {});
  StartBattle();
  game::PlayerController* light = mecha();
  light->transform().SetPosition({-3, 0});
  // Differs from the 51 a mecha of this kind starts with, so a refill during the swap would be
  // noticed.
  battle()->sTaInGame[1] = 40;
  // Argument 1 asks for the heavy form, template 6, and 0 for the light one, template 5. The new
  // form is there within 0.1 s, and indexMecha keeps the slot.
  battle()->ChangeModeSpecialSkill(1);
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(light->gameObject().activeSelf());
  world.StepSeconds(0.1f);
  ASSERT_NE(mecha(), light);
  EXPECT_EQ(mecha()->gameObject().name(), battle()->mechaTemplates[6]) << "the heavy form";
  EXPECT_LT(Vector2::Distance(position(), {-3, 0}), 1e-4f);
  EXPECT_EQ(battle()->indexMecha, 1);
  EXPECT_EQ(battle()->typeCharacter, 6);
  EXPECT_FLOAT_EQ(battle()->sTaInGame[1], 40) << "the slot's energy stays";
  battle()->ChangeModeSpecialSkill(0);
  world.StepSeconds(0.1f);
  EXPECT_EQ(mecha()->gameObject().name(), battle()->mechaTemplates[5]) << "back to the light form";
}

}  // namespace

namespace {

TEST(BattleFromTheCommandLine, BringsTheManagersAndADefaultTeamOntoTheTestLevel) {
  TestWorld world;
  InstallSystems(world.engine());
  SceneRegistry::RegisterAll(world.engine());
  // Loaded with no "Hub" or "Login" before it and no team set, so the scene has to bring the
  // managers and the roster itself.
  world.LoadScene("Campain");
  ASSERT_NE(game::Master::DataBase.Get(), nullptr);
  game::DatabaseManager& db = *game::Master::DataBase.Get();
  EXPECT_EQ(db.GetListCharacterUsing().size(), 2u);
  EXPECT_EQ(game::Master::typeMap, GameManagers::kModeCampaign);
  ASSERT_TRUE(world.StepUntil([] { return GameManagers::THIS && GameManagers::THIS->player.Get(); }, 5));
  game::PlayerController* mecha = GameManagers::THIS->player.Get();
  world.Step(2);
  EXPECT_EQ(mecha->typeMecha, 1);
  EXPECT_GT(mecha->maxHealth, 0) << "the game's own mecha tables";
  // The default team's first member starts at full health, computed from the same tables as
  // maxHealth.
  EXPECT_FLOAT_EQ(db.characterManager.listCharacterTeam[0].CurrentHealth, mecha->maxHealth);
  world.Hold("Horizontal", 1);
  world.StepSeconds(0.5f);
  EXPECT_GT(mecha->transform().position().x, 1.5f) << "it walks";
  world.Hold("Horizontal", 0);
}

}  // namespace
