// The Boss Room's per-step work must not touch the heap: armed missiles steer, the God Eye turns
// to face the mecha and its ring spins every step and frame of the fight, on phones.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/wiring/GameApp.hpp"
#include "bench/BossBench.hpp"
#include "bench/HeapCount.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Renderer.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/battle/GameManagers.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/bosses/boss_room/BossObject_GodEyesController.hpp"
#include "game/bosses/boss_room/BossObject_HomeMissileController.hpp"
#include "game/bosses/boss_room/BossObject_HomeMisillePool.hpp"
#include "game/bosses/boss_room/BossObjectsManager.hpp"
#include "game/bosses/boss_room/BossRoomArena.hpp"
#include "game/bosses/boss_room/BossRoomController.hpp"
#include "game/bosses/boss_room/BossRoom_SafeCircle.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/frame/Master.hpp"
#include "game/scenes/SceneRegistry.hpp"

namespace {
bool failed = false;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kStep = 0.02f;
constexpr int kMissiles = 6;

// The player's test fight against his own Boss Room, with the eye out and missiles in the air.
class Room {
 public:
  Room() {
    boss_bench::LoadBossTest(engine_, game::BossRoomController::kBossIndex);
    physics_ = engine_.GetSystem<PhysicsWorld>();
    if (game::BossRoomController* room = game::BossRoomController::THIS.Get())
      room->listPhareBoss = {{{0, 0, {{0, {}, 1}}}}};  // nothing spawns by itself
    for (int frame = 0; frame < 600 && !Ready(); ++frame) engine_.Tick(kFrame);
    if (!Ready()) return;
    game::BossRoomController::THIS->numObjectInGame = 100;
    auto* objects = game::Varkon::BossObjectsManager::THIS.Get();
    objects->InsBossObject_GodEye(1e6f, false);
    eye_ = objects->godEye.Get();
    ring_ = eye_->sprSafeCircle->GetComponent<game::BossRoom_SafeCircle>();
    auto& pool = game::Varkon::BossObject_HomeMisillePool::GetObjectPool(game::BossRoomArena::kMissileTemplate, 8);
    for (int i = 0; i < kMissiles; ++i) {
      auto* record = pool.Pop(game::BossRoomArena::kCenter + Vector2{static_cast<float>(i) - 3, 2});
      record->controller->boolAttack = true;
      // They circle the mecha for the whole run instead of meeting him or each other.
      if (auto* shape = record->controller->GetComponent<Collider2D>()) shape->SetEnabled(false);
      missiles_.push_back(record->controller.Get());
    }
    for (int frame = 0; frame < 30; ++frame) engine_.Tick(kFrame);
  }

  bool Ready() const {
    return game::BossRoomController::THIS.Get() && game::Varkon::BossObjectsManager::THIS.Get() &&
           game::GameManagers::THIS && game::GameManagers::THIS->player.Get();
  }
  bool Out() const { return eye_ && ring_ && missiles_.size() == kMissiles; }

  void Step() {
    engine_.Tick(kFrame);
  }

 private:
  Engine engine_;
  PhysicsWorld* physics_ = nullptr;
  game::BossObject_GodEyesController* eye_ = nullptr;
  game::BossRoom_SafeCircle* ring_ = nullptr;
  std::vector<game::BossObject_HomeMissileController*> missiles_;
};

void BM_BossRoomStep(benchmark::State& state) {
  Room room;
  if (!room.Out()) {
    failed = true;
    state.SkipWithError("the boss test did not bring the room's objects out");
    return;
  }
  for (int i = 0; i < 300; ++i) room.Step();
  long steps = 0;
  if (!heap_count::NoAllocationsPerStep(state, [&] { room.Step(); }, steps)) failed = true;
}
BENCHMARK(BM_BossRoomStep)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return heap_count::RunBenchmarks(argc, argv, "bench_boss_room", failed);
}
