// The physics step of a raided base holding the thrower (both kinds), the spider and the catcher,
// armed and looking for the mecha in view, must not touch the heap: their detection (box, circle
// and rays), the spider's aim and the catcher's patrol run every step.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/BattleBench.hpp"
#include "bench/HeapCount.hpp"
#include "game/creeps/Anchorman1.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/data/Tile.hpp"
#include "game/frame/Master.hpp"

namespace {
bool failed = false;

constexpr int kRaid = 0;

// The mecha stands at the start (3, 2); each creep is in the camera's view but just out of its
// reach, so every step runs its queries and none starts an attack.
std::vector<game::Tile> Base() {
  std::vector<game::Tile> tiles{{1, 0, 0, 3, 2}, {2, 0, 0, 35, 2}};
  for (int x = 1; x < 39; ++x) tiles.push_back({3, 0, 0, x, 1});
  tiles.push_back({13, 1, 0, 8, 2});  // its box reaches 2.5 units to either side
  tiles.push_back({14, 1, 0, 10, 2});
  tiles.push_back({15, 1, 0, 9, 4});  // sees 4 units around it
  tiles.push_back({3, 0, 0, 9, 3});
  tiles.push_back({16, 1, 0, 13, 2});  // looks 6 units ahead, patrols 2 units to either side
  return tiles;
}

class Battle : public bench_battle::BattleBench {
 public:
  Battle() : BattleBench(Prepare) { Frames(30); }

  // Every thrower sees the mecha's place, so its box query runs.
  bool ThrowersInView() const {
    for (const Handle<game::Enemy>& creep : game::GameManagers::THIS->listEnemyScript)
      if (auto* thrower = dynamic_cast<const game::Anchorman1*>(creep.Get());
          thrower && !thrower->invisibleCamera)
        return false;
    return true;
  }

 private:
  static int Prepare(game::DatabaseManager& db) {
    game::Master::typeMap = kRaid;
    db.mapInformationFinding.ListTiles = Base();
    db.userOtherData.typeMap = 0;
    db.userOtherData.LevelPlayer = 3;
    return 4;
  }
};

void BM_ThrowingCreepsStep(benchmark::State& state) {
  Battle battle;
  if (!battle.Ready() || !battle.ThrowersInView()) {
    failed = true;
    state.SkipWithError("the battle did not start with every creep armed and in view");
    return;
  }
  for (int i = 0; i < 300; ++i) battle.Step();
  if (!battle.Idle()) {
    failed = true;
    state.SkipWithError("a creep attacked: the step would not show the detection alone");
    return;
  }
  long steps = 0;
  if (!heap_count::NoAllocationsPerStep(
          state, [&] { battle.Step(); }, steps))
    failed = true;
}
BENCHMARK(BM_ThrowingCreepsStep)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return heap_count::RunBenchmarks(argc, argv, "bench_creeps_c", failed);
}
