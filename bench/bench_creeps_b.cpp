// The physics step of a base holding every shield borg, mine wheel, theme minion, shield knight,
// the stomper and the roller, all armed and looking for a mecha out of their reach, must not
// touch the heap; nor must the roller's roll.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/wiring/GameApp.hpp"
#include "bench/HeapCount.hpp"
#include "engine/core/Engine.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/battle/GameManagers.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/creeps/Atelerax.hpp"
#include "game/creeps/Enemy.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/data/Tile.hpp"
#include "game/frame/Master.hpp"
#include "game/scenes/SceneRegistry.hpp"

namespace {
bool failed = false;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kStep = 0.02f;
constexpr int kRaid = 0;
constexpr int kBlock = 3;

// Every kind of these families, spread along a floor; walls between some keep the wheels and
// knights turning.
std::vector<game::Tile> Base() {
  std::vector<game::Tile> tiles{{1, 0, 0, 2, 2}, {2, 0, 0, 38, 2}};
  for (int x = 1; x < 40; ++x) tiles.push_back({kBlock, 0, 0, x, 1});
  const int kinds[] = {27, 28, 29, 25, 26, 34, 35, 36, 37, 38, 39, 40, 41, 33, 32};
  int x = 5;
  for (int kind : kinds) {
    tiles.push_back({kind, 3, 0, x, 2});
    x += 2;
  }
  for (int wall : {4, 12, 24, 36}) tiles.push_back({kBlock, 0, 0, wall, 2});
  return tiles;
}

class Battle {
 public:
  explicit Battle(std::vector<game::Tile> tiles) {
    InstallSystems(engine_);
    physics_ = engine_.GetSystem<PhysicsWorld>();
    SceneRegistry::RegisterAll(engine_);
    // The data hub comes with the scene; a first load brings it and its tables.
    engine_.LoadScene(SceneRegistry::kCampain);
    engine_.Tick(kFrame);
    game::DatabaseManager& db = *game::Master::DataBase.Get();
    game::Master::typeMap = kRaid;
    db.mapInformationFinding.ListTiles = std::move(tiles);
    db.userOtherData.typeMap = 0;
    creeps_ = 0;
    for (const game::Tile& tile : db.mapInformationFinding.ListTiles) creeps_ += tile.typeTile >= 22 ? 1 : 0;
    engine_.LoadScene(SceneRegistry::kCampain);
    for (int frame = 0; frame < 600 && !Ready(); ++frame) engine_.Tick(kFrame);
  }

  bool Ready() const {
    const game::GameManagers* battle = game::GameManagers::THIS;
    if (!battle || !battle->isPlayerSpawn || !battle->player.Get()) return false;
    if (static_cast<int>(battle->listEnemyScript.size()) != creeps_) return false;
    for (const Handle<game::Enemy>& creep : battle->listEnemyScript)
      if (!creep || !creep->isCanAttack) return false;
    return true;
  }

  // Above the base, where no creep finds it.
  void LiftMecha() {
    game::PlayerController* mecha = game::GameManagers::THIS->player.Get();
    mecha->transform().SetPosition({mecha->transform().position().x, 60});
  }

  template <typename Kind>
  Kind* Find() const {
    for (const Handle<game::Enemy>& creep : game::GameManagers::THIS->listEnemyScript)
      if (auto* kind = dynamic_cast<Kind*>(creep.Get())) return kind;
    return nullptr;
  }

  void Step() {
    game::GameManagers::THIS->FixedUpdate();
    physics_->FixedStep(kStep);
  }

  int creeps() const { return creeps_; }

 private:
  Engine engine_;
  PhysicsWorld* physics_ = nullptr;
  int creeps_ = 0;
};

void Measure(benchmark::State& state, Battle& battle) {
  long steps = 0;
  if (!heap_count::NoAllocationsPerStep(
          state, [&] { battle.Step(); }, steps))
    failed = true;
  state.counters["creeps"] = battle.creeps();
}

void BM_CreepKindsLooking(benchmark::State& state) {
  Battle battle(Base());
  if (!battle.Ready()) {
    failed = true;
    state.SkipWithError("the battle did not start with every creep armed");
    return;
  }
  battle.LiftMecha();
  for (int i = 0; i < 300; ++i) battle.Step();
  Measure(state, battle);
}
BENCHMARK(BM_CreepKindsLooking)->Unit(benchmark::kMicrosecond);

// The roller on a long run of floor: its probes and its move each step. A turn at the far end
// starts its wait, which is not a step's work; the run is long enough to stay clear of it.
void BM_RollerRolling(benchmark::State& state) {
  std::vector<game::Tile> tiles{{1, 0, 0, 2, 2}, {2, 0, 0, 38, 2}, {32, 1, 0, 6, 2}};
  for (int x = 1; x < 40; ++x) tiles.push_back({kBlock, 0, 0, x, 1});
  Battle battle(std::move(tiles));
  game::Atelerax* roller = battle.Ready() ? battle.Find<game::Atelerax>() : nullptr;
  if (!roller) {
    failed = true;
    state.SkipWithError("the battle did not start with the roller armed");
    return;
  }
  roller->stateEnemy = game::StateEnemy::attack;
  roller->isCanHitDame = false;
  for (int i = 0; i < 10; ++i) battle.Step();
  Measure(state, battle);
  if (roller->stateEnemy != game::StateEnemy::attack) {
    failed = true;
    state.SkipWithError("the roller stopped rolling inside the measured steps");
  }
}
BENCHMARK(BM_RollerRolling)->Iterations(300)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return heap_count::RunBenchmarks(argc, argv, "bench_creeps_b", failed); }
