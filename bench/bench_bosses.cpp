// A boss fight's frames, the whole engine ticking, must not touch the heap: Rivov Evozi's reach check, walk and
// patrol, Rodez Edu's ground test and skill timers, Vuvu Rurovoz's and Duridudu Varedo's rays,
// skill choice and run, and the twins' facing ray, ground check and idle go every step and every
// frame for the whole fight, on phones.
#include <benchmark/benchmark.h>

#include <array>

#include "app/wiring/GameApp.hpp"
#include "bench/BossBench.hpp"
#include "bench/HeapCount.hpp"
#include "engine/core/Engine.hpp"
#include "game/battle/GameManagers.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/bosses/chilling_walrus/DuriduduVaredoController.hpp"
#include "game/bosses/chilling_walrus/DuriduduVaredoRoomController.hpp"
#include "game/bosses/fire_bringer/BossVuvuRurovozController.hpp"
#include "game/bosses/ocean_man/BossRodezEduController.hpp"
#include "game/bosses/ocean_man/BossRodezEduManager.hpp"
#include "game/bosses/fire_bringer/BossVuvuRurovozManager.hpp"
#include "game/bosses/dra_exa/BossDraController.hpp"
#include "game/bosses/dra_exa/BossDraExaController.hpp"
#include "game/bosses/dra_exa/BossExaController.hpp"
#include "game/bosses/steel_storm/TransformBossController.hpp"
#include "game/bosses/steel_storm/TransformBoss_DuviController.hpp"
#include "game/bosses/steel_storm/TransformBoss_ViveveController.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/frame/Master.hpp"
#include "game/scenes/SceneRegistry.hpp"

namespace {
bool failed = false;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWalrus = 1;

using boss_bench::LoadBossTest;

// The player's test fight against his own boss (Rivov Evozi unless named), as the game runs it.
class Fight {
 public:
  explicit Fight(int bossIndex = 0) : bossIndex_(bossIndex) {
    LoadBossTest(engine_, bossIndex);
    for (int frame = 0; frame < 600 && !Ready(); ++frame) engine_.Tick(kFrame);
  }

  bool Ready() const {
    if (bossIndex_ == game::BossVuvuRurovozController::kBossIndex) return vuvu() && MechaOnField();
    if (bossIndex_ == game::BossRodezEduManager::kBossIndex) {
      const game::BossRodezEduController* rodez = RodezEdu();
      return rodez && rodez->isActiveAndEnabled() && !rodez->isAppear && MechaOnField();
    }
    if (bossIndex_ == kWalrus) {
      const game::DuriduduVaredoController* walrus = game::DuriduduVaredoRoomController::Walrus();
      return walrus && walrus->isActiveAndEnabled() && MechaOnField();
    }
    const game::TransformBossController* boss = game::TransformBossController::THIS.Get();
    return boss && boss->bossDuvi && boss->bossDuvi->isActiveAndEnabled() && game::GameManagers::THIS &&
           game::GameManagers::THIS->player.Get();
  }
  bool MechaOnField() const { return game::GameManagers::THIS && game::GameManagers::THIS->player.Get(); }
  game::BossVuvuRurovozController* vuvu() const {
    const game::BossVuvuRurovozManager* manager = game::BossVuvuRurovozManager::THIS.Get();
    game::BossVuvuRurovozController* boss = manager ? manager->bossVuvuRurovoz.Get() : nullptr;
    return boss && boss->isActiveAndEnabled() ? boss : nullptr;
  }
  game::TransformBoss_DuviController& duvi() { return *game::TransformBossController::THIS->bossDuvi.Get(); }
  game::TransformBoss_ViveveController& viveve() {
    return *game::TransformBossController::THIS->bossViveve.Get();
  }

  // The mecha hovers out of reach, so the ground form keeps walking after it.
  void LiftMecha() {
    game::PlayerController* mecha = game::GameManagers::THIS->player.Get();
    mecha->transform().SetPosition({mecha->transform().position().x, 60});
  }
  // The flying form at its hover point; its volleys and skills are far off, so it patrols.
  void TakeOff() {
    duvi().Hurt(duvi().hpCur + 1);
    for (int frame = 0; frame < 600 && !viveve().isActiveAndEnabled(); ++frame) engine_.Tick(kFrame);
    viveve().timeNomalAttack = viveve().timeSkill = 1e9f;
    viveve().SetEnabled(false);
    viveve().SetEnabled(true);
    for (int frame = 0; frame < 120; ++frame) engine_.Tick(kFrame);
  }

  void GroundStep() {
    engine_.Tick(kFrame);
  }
  void FlyingStep() {
    engine_.Tick(kFrame);
  }
  // No skill comes ready and the mecha hovers out of reach: the fire bringer keeps casting its
  // rays and running after it.
  void HoldVuvuSkills() {
    game::BossVuvuRurovozController& boss = *vuvu();
    boss.timeDelaySkill_Flame_Bomb = boss.timeDelaySkill_Flame_Buster =
        boss.timeDelaySkill_Falme_Destruction = 1e9f;
  }
  static game::BossRodezEduController* RodezEdu() {
    game::BossRodezEduManager* manager = game::BossRodezEduManager::THIS.Get();
    return manager ? manager->bossRodezEduController.Get() : nullptr;
  }
  // Rodez Edu spins its typhoon for as long as the bench runs.
  bool Spin() {
    game::BossRodezEduController& rodez = *RodezEdu();
    rodez.timeDelaySkill_HydroShield = rodez.timeDelaySkill_OceanWave = rodez.timeDelaySkill_OceanTyphoon = 1e9f;
    rodez.timeLoop_Skill_Typhoon = 1e9f;
    rodez.UseAnim_Ocean_Typhoon();
    for (int frame = 0; frame < 600 && !rodez.isRunning_Anim_OceanTyphoon; ++frame) engine_.Tick(kFrame);
    for (int frame = 0; frame < 60; ++frame) engine_.Tick(kFrame);
    return rodez.isRunning_Anim_OceanTyphoon;
  }
  void SpinStep() {
    engine_.Tick(kFrame);
  }
  // The walrus looks along its three rays and walks after the mecha.
  void WalrusStep() {
    engine_.Tick(kFrame);
  }
  void Tick(int frames) {
    for (int frame = 0; frame < frames; ++frame) engine_.Tick(kFrame);
  }
  void VuvuStep() {
    LiftMecha();
    engine_.Tick(kFrame);
  }

 private:
  int bossIndex_;
  Engine engine_;
};

void BM_GroundFormStep(benchmark::State& state) {
  Fight fight;
  if (!fight.Ready()) {
    failed = true;
    state.SkipWithError("the boss test did not start the ground form");
    return;
  }
  fight.LiftMecha();
  for (int i = 0; i < 300; ++i) fight.GroundStep();
  long steps = 0;
  if (!heap_count::NoAllocationsPerStep(
          state, [&] { fight.GroundStep(); }, steps))
    failed = true;
}
BENCHMARK(BM_GroundFormStep)->Unit(benchmark::kMicrosecond);

void BM_FlyingFormStep(benchmark::State& state) {
  Fight fight;
  if (!fight.Ready()) {
    failed = true;
    state.SkipWithError("the boss test did not start the ground form");
    return;
  }
  fight.TakeOff();
  if (!fight.viveve().isActiveAndEnabled()) {
    failed = true;
    state.SkipWithError("the flying form did not take over");
    return;
  }
  for (int i = 0; i < 300; ++i) fight.FlyingStep();
  long steps = 0;
  if (!heap_count::NoAllocationsPerStep(
          state, [&] { fight.FlyingStep(); }, steps))
    failed = true;
}
BENCHMARK(BM_FlyingFormStep)->Unit(benchmark::kMicrosecond);

void BM_VuvuRurovozStep(benchmark::State& state) {
  Fight fight(game::BossVuvuRurovozController::kBossIndex);
  if (!fight.Ready()) {
    failed = true;
    state.SkipWithError("the boss test did not start Vuvu Rurovoz");
    return;
  }
  fight.HoldVuvuSkills();
  fight.LiftMecha();
  for (int i = 0; i < 300; ++i) fight.VuvuStep();
  long steps = 0;
  if (!heap_count::NoAllocationsPerStep(
          state, [&] { fight.VuvuStep(); }, steps))
    failed = true;
}
BENCHMARK(BM_VuvuRurovozStep)->Unit(benchmark::kMicrosecond);

// The player's test fight against his own twins: both stand at their posts, the mecha far from
// either facing ray and their ranged attacks held, so each step is the decision and the queries.
class TwinsFight {
 public:
  TwinsFight() {
    LoadBossTest(engine_, game::BossDraExaController::kBossIndex);
    for (int frame = 0; frame < 600 && !Ready(); ++frame) engine_.Tick(kFrame);
    if (!Ready()) return;
    for (game::BossController* twin : Twins()) twin->timeDelaySkill_RangeAttack = 1e9f;
    for (int frame = 0; frame < 120; ++frame) engine_.Tick(kFrame);  // past their appearance
  }

  bool Ready() const {
    const game::BossDraExaController* pair = game::BossDraExaController::THIS.Get();
    return pair && pair->bossDra && pair->bossExa && pair->bossDra->isActiveAndEnabled() &&
           game::GameManagers::THIS && game::GameManagers::THIS->player.Get();
  }
  std::array<game::BossController*, 2> Twins() const {
    const game::BossDraExaController* pair = game::BossDraExaController::THIS.Get();
    return {pair->bossDra.Get(), pair->bossExa.Get()};
  }

  void Step() { engine_.Tick(kFrame); }

 private:
  Engine engine_;
};

void BM_TwinsStep(benchmark::State& state) {
  TwinsFight fight;
  if (!fight.Ready()) {
    failed = true;
    state.SkipWithError("the boss test did not bring on the twins");
    return;
  }
  for (int i = 0; i < 300; ++i) fight.Step();
  long steps = 0;
  if (!heap_count::NoAllocationsPerStep(
          state, [&] { fight.Step(); }, steps))
    failed = true;
}
BENCHMARK(BM_TwinsStep)->Unit(benchmark::kMicrosecond);

void BM_WalrusStep(benchmark::State& state) {
  Fight fight(kWalrus);
  if (!fight.Ready()) {
    failed = true;
    state.SkipWithError("the boss test did not start Duridudu Varedo");
    return;
  }
  game::DuriduduVaredoController& walrus = *game::DuriduduVaredoRoomController::Walrus();
  walrus.timeDelay_Skill_Snowball = walrus.timeDelay_Skill_FreezingSlam = walrus.timeDelay_Skill_FallingIceShard =
      1e9f;
  fight.LiftMecha();
  fight.Tick(30);
  walrus.isWalk = true;  // mid-stride: every step moves the body
  for (int i = 0; i < 300; ++i) fight.WalrusStep();
  long steps = 0;
  if (!heap_count::NoAllocationsPerStep(
          state, [&] { fight.WalrusStep(); }, steps))
    failed = true;
}
BENCHMARK(BM_WalrusStep)->Unit(benchmark::kMicrosecond);

void BM_RodezEduSpinStep(benchmark::State& state) {
  Fight fight(game::BossRodezEduManager::kBossIndex);
  if (!fight.Ready() || !fight.Spin()) {
    failed = true;
    state.SkipWithError("the boss test did not start Rodez Edu's typhoon");
    return;
  }
  for (int i = 0; i < 300; ++i) fight.SpinStep();
  long steps = 0;
  if (!heap_count::NoAllocationsPerStep(
          state, [&] { fight.SpinStep(); }, steps))
    failed = true;
}
BENCHMARK(BM_RodezEduSpinStep)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return heap_count::RunBenchmarks(argc, argv, "bench_bosses", failed);
}
