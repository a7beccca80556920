// A boss fight's per-step work must not touch the heap: Rivov Evozi's reach check, walk and
// patrol, Rodez Edu's ground test and skill timers run every step and every frame for the whole
// fight, on phones.
#include <benchmark/benchmark.h>

#include "app/wiring/GameApp.hpp"
#include "bench/HeapCount.hpp"
#include "engine/core/Engine.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/battle/GameManagers.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/bosses/ocean_man/BossRodezEduController.hpp"
#include "game/bosses/ocean_man/BossRodezEduManager.hpp"
#include "game/bosses/steel_storm/TransformBossController.hpp"
#include "game/bosses/steel_storm/TransformBoss_DuviController.hpp"
#include "game/bosses/steel_storm/TransformBoss_ViveveController.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/frame/Master.hpp"
#include "game/scenes/SceneRegistry.hpp"

namespace {
bool failed = false;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kStep = 0.02f;

// The player's test fight against his own boss (Rivov Evozi unless told), as the game runs it.
class Fight {
 public:
  explicit Fight(int boss = 0) : boss_(boss) {
    InstallSystems(engine_);
    physics_ = engine_.GetSystem<PhysicsWorld>();
    SceneRegistry::RegisterAll(engine_);
    engine_.LoadScene(SceneRegistry::kCampain);
    engine_.Tick(kFrame);
    game::Master::typeMap = game::GameManagers::kModeBossTest;
    game::Master::typeBoss = boss;
    game::Master::DataBase.Get()->userData.isUnlockBoss.assign(7, 4);
    engine_.LoadScene(SceneRegistry::kCampain);
    for (int frame = 0; frame < 600 && !Ready(); ++frame) engine_.Tick(kFrame);
  }

  bool Ready() const {
    if (boss_ == game::BossRodezEduManager::kBossIndex) {
      const game::BossRodezEduController* rodez = RodezEdu();
      return rodez && rodez->isActiveAndEnabled() && !rodez->isAppear && game::GameManagers::THIS &&
             game::GameManagers::THIS->player.Get();
    }
    const game::TransformBossController* boss = game::TransformBossController::THIS.Get();
    return boss && boss->bossDuvi && boss->bossDuvi->isActiveAndEnabled() && game::GameManagers::THIS &&
           game::GameManagers::THIS->player.Get();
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
    game::BossRodezEduController& rodez = *RodezEdu();
    rodez.FixedUpdate();
    physics_->FixedStep(kStep);
    rodez.Update();
  }

  void GroundStep() {
    duvi().FixedUpdate();
    physics_->FixedStep(kStep);
    duvi().Update();
  }
  void FlyingStep() {
    physics_->FixedStep(kStep);
    viveve().Update();
  }

 private:
  int boss_;
  Engine engine_;
  PhysicsWorld* physics_ = nullptr;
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
