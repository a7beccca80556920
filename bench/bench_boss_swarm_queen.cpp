// Zuver Ivida's per-step work must not touch the heap: her surface rays, decisions and ceiling
// patrol run every step and every frame while her brood lives, and her ponds check the mecha each
// step it stands in one.
#include <benchmark/benchmark.h>

#include "app/wiring/GameApp.hpp"
#include "bench/BossBench.hpp"
#include "bench/HeapCount.hpp"
#include "engine/core/Engine.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "game/battle/GameManagers.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/bosses/swarm_queen/AcidPondController.hpp"
#include "game/bosses/swarm_queen/AcidPools.hpp"
#include "game/bosses/swarm_queen/ZuverividaController.hpp"
#include "game/bosses/swarm_queen/ZuverividaRoomController.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/frame/Master.hpp"
#include "game/scenes/SceneRegistry.hpp"

namespace {
bool failed = false;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kStep = 0.02f;
constexpr float kNever = 1e9f;

// The player's test fight against his own Zuver Ivida, as the game runs it.
class Fight {
 public:
  Fight() {
    boss_bench::LoadBossTest(engine_, 3);
    physics_ = engine_.GetSystem<PhysicsWorld>();
    for (int frame = 0; frame < 600 && !Ready(); ++frame) engine_.Tick(kFrame);
  }

  bool Ready() const {
    return queen() && game::GameManagers::THIS && game::GameManagers::THIS->player.Get();
  }
  game::ZuverividaController* queen() const {
    const game::ZuverividaRoomController* room = game::ZuverividaRoomController::instance.Get();
    return room ? room->zuverividaController.Get() : nullptr;
  }

  // She hangs on the ceiling with her brood alive and no acid to come, so she patrols for good.
  void HangOnCeiling() {
    game::ZuverividaController& q = *queen();
    q.timeDelay_Skill_AcidSpray = q.timeCoolDown_Skill_AcidSpray = kNever;
    q.timeDelay_Skill_SpiderEggs = q.timeCoolDown_Skill_SpiderEggs = kNever;
    const game::ZuverividaRoomController& room = *game::ZuverividaRoomController::instance.Get();
    q.transform().SetPosition(room.pos_Up_Custume_Left->transform().position());
    q.transform().SetLocalRotation(180);
    q.isUse_Skill_SpiderEggs = true;
    q.speed = q.speedX2;
    for (int frame = 0; frame < 120; ++frame) engine_.Tick(kFrame);
  }
  // A pond under the mecha, lasting the whole run.
  game::AcidPondController& PondUnderMecha() {
    game::ZuverividaRoomController& room = *game::ZuverividaRoomController::instance.Get();
    game::PlayerController& mecha = *game::GameManagers::THIS->player.Get();
    game::AcidPond_Object* pond = room.m_AcidPond_Pool->Pop(mecha.transform().position());
    pond->acidPondController->timeLife = kNever;
    for (int frame = 0; frame < 120; ++frame) engine_.Tick(kFrame);
    return *pond->acidPondController.Get();
  }

  void Step() {
    engine_.Tick(kFrame);
  }

 private:
  Engine engine_;
  PhysicsWorld* physics_ = nullptr;
};

void BM_CeilingPatrolStep(benchmark::State& state) {
  Fight fight;
  if (!fight.Ready()) {
    failed = true;
    state.SkipWithError("the boss test did not make the queen");
    return;
  }
  fight.HangOnCeiling();
  for (int i = 0; i < 300; ++i) fight.Step();
  long steps = 0;
  if (!heap_count::NoAllocationsPerStep(state, [&] { fight.Step(); }, steps)) failed = true;
}
BENCHMARK(BM_CeilingPatrolStep)->Unit(benchmark::kMicrosecond);

void BM_StandingInPondStep(benchmark::State& state) {
  Fight fight;
  if (!fight.Ready()) {
    failed = true;
    state.SkipWithError("the boss test did not make the queen");
    return;
  }
  fight.HangOnCeiling();
  game::AcidPondController& pond = fight.PondUnderMecha();
  auto& mecha = *game::GameManagers::THIS->player->GetComponent<BoxCollider2D>();
  // The tick gate is shut for a second after each tick; a step within it must make nothing.
  long steps = 0;
  if (!heap_count::NoAllocationsPerStep(
          state,
          [&] {
            pond.isTakeDame = true;
            pond.OnTriggerStay2D(mecha);
            fight.Step();
          },
          steps))
    failed = true;
}
BENCHMARK(BM_StandingInPondStep)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return heap_count::RunBenchmarks(argc, argv, "bench_boss_swarm_queen", failed);
}
