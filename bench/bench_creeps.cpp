// The physics step of the largest campaign level, and of a base holding every creep kind the
// levels do not have yet, with every creep armed and looking for the mecha, must not touch the
// heap: creeps run their detection every step, on phones, for minutes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/wiring/GameApp.hpp"
#include "bench/BattleBench.hpp"
#include "bench/HeapCount.hpp"
#include "engine/core/Resources.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/creeps/Enemy.hpp"
#include "game/data/CampaignMapInformation.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/data/Tile.hpp"
#include "game/data/TypeTile.hpp"
#include "game/frame/Master.hpp"
#include "game/scenes/SceneRegistry.hpp"

namespace {
bool failed = false;

constexpr int kLevelsPerWorld = bench_battle::kLevelsPerWorld;

// A verification run of the player's own base: a floor, and three of each newer creep kind in a
// row beyond the reach of the start point. The patrol drones stand at the far end, off screen,
// where they rest; the shooting drones patrol whether seen or not.
int NewerKindsBase(game::DatabaseManager& db) {
  using game::TypeTile;
  std::vector<game::Tile> tiles{{static_cast<int>(TypeTile::PointAppear), 0, 0, 3, 2},
                                {static_cast<int>(TypeTile::PointEnd), 0, 0, 38, 2}};
  for (int x = 1; x < 40; ++x) tiles.push_back({static_cast<int>(TypeTile::Block), 0, 0, x, 1});
  const TypeTile kinds[] = {TypeTile::GroundTurret2, TypeTile::GroundTurret3, TypeTile::Drone2,
                            TypeTile::FanCreep1,     TypeTile::FanCreep2,     TypeTile::Drone1};
  int x = 14;
  for (TypeTile kind : kinds)
    for (int copy = 0; copy < 3; ++copy) tiles.push_back({static_cast<int>(kind), 1, 0, x++, 2});
  db.mapInformation.ListTiles = tiles;
  game::Master::typeMap = 1;
  return 3 * static_cast<int>(std::size(kinds));
}

// The battle scene as the game runs it from the command line: the default team on the level.
class Battle : public bench_battle::BattleBench {
 public:
  // The largest campaign level, or the base of the newer kinds.
  explicit Battle(bool newerKinds) : BattleBench(newerKinds ? NewerKindsBase : Prepare), newerKinds_(newerKinds) {}
  int level() const { return newerKinds_ ? -1 : game::Master::intLevelEditCampaign; }

 private:
  static int Prepare(game::DatabaseManager& db) {
    const auto [level, creeps] = bench_battle::LargestCampaignLevel(db);
    game::Master::intLevelEditCampaign = level;
    game::Master::IndexCampaignWorld = level / kLevelsPerWorld;
    return creeps;
  }
  bool newerKinds_;
};

void CreepStep(benchmark::State& state, bool newerKinds) {
  Battle battle(newerKinds);
  if (!battle.Ready()) {
    failed = true;
    state.SkipWithError("the battle did not start with every creep armed");
    return;
  }
  battle.LiftMecha();
  // Long enough for every buffer to reach its size.
  for (int i = 0; i < 300; ++i) battle.Step();

  long steps = 0;
  if (!heap_count::NoAllocationsPerStep(
          state, [&] { battle.Step(); }, steps))
    failed = true;
  state.counters["level"] = battle.level();
  state.counters["creeps"] = battle.creeps();
}
// A minute of game time on the largest level, the whole engine ticking at 60 frames a second:
// the mecha stands at the start, where the creeps near it fight it, and every other one patrols
// and looks for it. A first minute fills the pools and buffers; the measured one must not touch
// the heap.
void BM_LargestLevelMinute(benchmark::State& state) {
  constexpr int kFrames = 60 * 60;
  Battle battle(false);
  if (!battle.Ready()) {
    failed = true;
    state.SkipWithError("the battle did not start with every creep armed");
    return;
  }
  game::DatabaseManager& db = battle.db();
  for (auto& member : db.characterManager.listCharacterTeam) member.CurrentHealth = 1e9f;
  battle.Frames(kFrames);
  long frames = 0;
  long allocations = 0;
  double micros = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    allocations += heap_count::Watch([&] {
      for (int frame = 0; frame < kFrames; ++frame) battle.Step();
    });
    micros += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    frames += kFrames;
  }
  state.counters["frame_us"] = micros / static_cast<double>(frames);
  state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  state.counters["level"] = battle.level();
  state.counters["creeps"] = battle.creeps();
  if (!game::GameManagers::THIS || game::GameManagers::THIS->isEndBattle()) {
    failed = true;
    state.SkipWithError("the battle ended inside the minute");
  } else if (allocations != 0) {
    failed = true;
    const std::string message = "heap allocations in a minute of play: " + std::to_string(allocations);
    state.SkipWithError(message.c_str());
  }
}
BENCHMARK(BM_LargestLevelMinute)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_CreepStep(benchmark::State& state) { CreepStep(state, false); }
BENCHMARK(BM_CreepStep)->Unit(benchmark::kMicrosecond);
void BM_NewerCreepKindsStep(benchmark::State& state) { CreepStep(state, true); }
BENCHMARK(BM_NewerCreepKindsStep)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return heap_count::RunBenchmarks(argc, argv, "bench_creeps", failed);
}
