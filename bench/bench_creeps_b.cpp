// The physics step of a base holding every shield borg, mine wheel, theme minion, shield knight,
// the stomper and the roller, all armed and looking for a mecha out of their reach, must not
// touch the heap; nor must the roller's roll.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/BattleBench.hpp"
#include "bench/HeapCount.hpp"
#include "game/creeps/Atelerax.hpp"
#include "game/data/Tile.hpp"

namespace {
bool failed = false;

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

class Battle : public bench_battle::BattleBench {
 public:
  explicit Battle(std::vector<game::Tile> tiles)
      : BattleBench([&tiles](game::DatabaseManager& db) {
          game::Master::typeMap = kRaid;
          db.userOtherData.typeMap = 0;
          int creeps = 0;
          for (const game::Tile& tile : tiles) creeps += tile.typeTile >= 22 ? 1 : 0;
          db.mapInformationFinding.ListTiles = std::move(tiles);
          return creeps;
        }) {}

  template <typename Kind>
  Kind* Find() const {
    for (const Handle<game::Enemy>& creep : game::GameManagers::THIS->listEnemyScript)
      if (auto* kind = dynamic_cast<Kind*>(creep.Get())) return kind;
    return nullptr;
  }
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
