// A boss fight's per-step work must not touch the heap: Rivov Evozi's reach check, walk and
// patrol, and Duridudu Varedo's three rays and its choice, run every step and every frame for
// the whole fight, on phones.
#include <benchmark/benchmark.h>

#include <functional>

#include "app/wiring/GameApp.hpp"
#include "bench/HeapCount.hpp"
#include "engine/core/Engine.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/battle/GameManagers.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/bosses/chilling_walrus/DuriduduVaredoController.hpp"
#include "game/bosses/chilling_walrus/DuriduduVaredoRoomController.hpp"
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

bool MechaOnField() {
  return game::GameManagers::THIS && game::GameManagers::THIS->player.Get();
}

bool RivovEvoziReady() {
  const game::TransformBossController* boss = game::TransformBossController::THIS.Get();
  return boss && boss->bossDuvi && boss->bossDuvi->isActiveAndEnabled() && MechaOnField();
}

bool WalrusReady() {
  const game::DuriduduVaredoController* walrus = game::DuriduduVaredoRoomController::Walrus();
  return walrus && walrus->isActiveAndEnabled() && MechaOnField();
}

// The player's test fight against his own boss, as the game runs it.
class Fight {
 public:
  explicit Fight(int boss = 0, std::function<bool()> ready = RivovEvoziReady) : ready_(std::move(ready)) {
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

  bool Ready() const { return ready_(); }
  void Tick(int frames) {
    for (int frame = 0; frame < frames; ++frame) engine_.Tick(kFrame);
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
    duvi().FixedUpdate();
    physics_->FixedStep(kStep);
    duvi().Update();
  }
  void FlyingStep() {
    physics_->FixedStep(kStep);
    viveve().Update();
  }
  // The walrus looks along its three rays and walks after the mecha.
  void WalrusStep() {
    game::DuriduduVaredoController& walrus = *game::DuriduduVaredoRoomController::Walrus();
    walrus.FixedUpdate();
    physics_->FixedStep(kStep);
    walrus.Update();
  }

 private:
  std::function<bool()> ready_;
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

void BM_WalrusStep(benchmark::State& state) {
  Fight fight(1, WalrusReady);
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

}  // namespace

int main(int argc, char** argv) {
  return heap_count::RunBenchmarks(argc, argv, "bench_bosses", failed);
}
