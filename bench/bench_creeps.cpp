// The physics step of the largest campaign level, with every creep armed and looking for the
// mecha, must not touch the heap: creeps run their detection every step, on phones, for minutes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>
#include <string>

#include "bench/BattleBench.hpp"
#include "bench/HeapCount.hpp"
#include "engine/core/Resources.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/creeps/Enemy.hpp"
#include "game/data/CampaignMapInformation.hpp"

namespace {
bool failed = false;

constexpr int kCampaignLevels = 36;
constexpr int kLevelsPerWorld = 9;

bool IsCreepKind(const game::DatabaseManager& db, int kind) {
  return kind >= 0 && static_cast<std::size_t>(kind) < db.upGradeObjects.size() &&
         db.upGradeObjects[static_cast<std::size_t>(kind)].IsEnemy;
}

// The campaign level with the most creeps, and how many it has.
std::pair<int, int> LargestLevel(const game::DatabaseManager& db) {
  std::pair<int, int> best{0, -1};
  for (int n = 0; n < kCampaignLevels; ++n) {
    const std::optional<std::string> text = Resources::LoadText("Data/Campaigns/" + std::to_string(n));
    game::CampaignMapInformation level;
    if (!text || !game::FromXml(*text, level)) continue;
    int creeps = 0;
    for (const game::Tile& tile : level.ListTiles) creeps += IsCreepKind(db, tile.typeTile) ? 1 : 0;
    if (creeps > best.second) best = {n, creeps};
  }
  return best;
}

// The battle scene as the game runs it from the command line: the default team on the level.
class Battle {
 public:
  Battle() {
    const auto [level, creeps] = LargestLevel(bench_.db());
    level_ = level;
    creeps_ = creeps;
    game::Master::intLevelEditCampaign = level;
    game::Master::IndexCampaignWorld = level / kLevelsPerWorld;
    bench_.Start([this] { return Ready(); });
  }

  // Every creep armed and the mecha on the field.
  bool Ready() const {
    const game::GameManagers* battle = game::GameManagers::THIS;
    if (!battle || !battle->isPlayerSpawn || !battle->player.Get()) return false;
    if (static_cast<int>(battle->listEnemyScript.size()) != creeps_) return false;
    for (const Handle<game::Enemy>& creep : battle->listEnemyScript)
      if (!creep || !creep->isCanAttack) return false;
    return true;
  }

  // The mecha hovers above the level, where every creep keeps looking for it without finding
  // it: the detection of each creep runs each step while no attack starts.
  void LiftMecha() {
    game::PlayerController* mecha = game::GameManagers::THIS->player.Get();
    mecha->transform().SetPosition({mecha->transform().position().x, 60});
  }

  void Step() { bench_.Step(); }

  int level() const { return level_; }
  int creeps() const { return creeps_; }

 private:
  BattleBench bench_;
  int level_ = 0;
  int creeps_ = 0;
};

void BM_CreepStep(benchmark::State& state) {
  Battle battle;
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
BENCHMARK(BM_CreepStep)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return heap_count::RunBenchmarks(argc, argv, "bench_creeps", failed);
}
