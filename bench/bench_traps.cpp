// The physics step of a base full of armed traps, with the mecha standing among them, must not
// touch the heap: traps meet the mecha through their contacts every step, on phones, for minutes.
// A hit itself is not a step's work (it runs the mecha's hit animation); the steps measured are
// those between hits, with every trap touching the mecha inside its hit interval.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/BattleBench.hpp"
#include "bench/HeapCount.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/creeps/traps/Spike1.hpp"
#include "game/creeps/traps/Trap.hpp"
#include "game/data/TypeTile.hpp"

namespace {
bool failed = false;

constexpr int kModeRaid = 0;
constexpr int kBaseWidth = 40;
constexpr int kBaseHeight = 20;
constexpr int kFieldFrom = 6;  // the traps fill the base right of the start
constexpr game::TypeTile kFieldKinds[] = {game::TypeTile::Spike1,      game::TypeTile::Laser1,
                                          game::TypeTile::SwingBlade1, game::TypeTile::Spike2,
                                          game::TypeTile::Laser2,      game::TypeTile::SwingBlade2};

// A raided base: a floor, the start at (3, 2) and a trap on every other cell of the field.
std::vector<game::Tile> TrapBase() {
  std::vector<game::Tile> tiles{{1, 0, 0, 3, 2}, {2, 0, 0, kBaseWidth - 2, 2}};
  for (int x = 1; x < kBaseWidth - 1; ++x) tiles.push_back({3, 0, 0, x, 1});
  int n = 0;
  for (int x = kFieldFrom; x < kBaseWidth - 3; ++x)
    for (int y = 2; y < kBaseHeight - 1; ++y)
      tiles.push_back({static_cast<int>(kFieldKinds[n++ % std::size(kFieldKinds)]), 1, 0, x, y});
  return tiles;
}

class Battle {
 public:
  Battle() {
    game::DatabaseManager& db = bench_.db();
    game::Master::typeMap = kModeRaid;
    db.mapInformationFinding.ListTiles = TrapBase();
    db.userOtherData.typeMap = 0;
    // The mecha outlives the warm-up's hits.
    for (game::ElementCharacter& member : db.characterManager.listCharacterTeam) member.CurrentHealth = 1e9f;
    bench_.Start([this] { return Ready(); });
  }

  // Every trap armed and the mecha on the field.
  bool Ready() {
    const game::GameManagers* battle = game::GameManagers::THIS;
    if (!battle || !battle->isPlayerSpawn || !battle->player.Get()) return false;
    traps_.clear();
    bench_.engine().FindObjectsOfType(traps_);
    if (traps_.empty()) return false;
    for (const game::Trap* trap : traps_)
      if (!trap->isCanAttack) return false;
    return true;
  }

  // Into the field, where the frames let the first contacts hit and start every hit interval.
  void WalkIn() {
    game::PlayerController* mecha = game::GameManagers::THIS->player.Get();
    mecha->transform().SetPosition({kFieldFrom, 1.5f});  // on spikes, in a laser gate
    bench_.Frames(30);
  }

  void Step() { bench_.Step(); }

  int traps() const { return static_cast<int>(traps_.size()); }
  // Spikes under the mecha waiting out their interval: proof that the steps meet traps.
  int spikesInInterval() const {
    int count = 0;
    for (const game::Trap* trap : traps_)
      if (const auto* spikes = dynamic_cast<const game::Spike1*>(trap); spikes && spikes->isHitDame) ++count;
    return count;
  }
  bool alive() const {
    const game::PlayerController* mecha = game::GameManagers::THIS->player.Get();
    return mecha && !mecha->isDeath;
  }

 private:
  bench_battle::BattleBench bench_;
  std::vector<game::Trap*> traps_;
};

void BM_TrapStep(benchmark::State& state) {
  Battle battle;
  if (!battle.Ready()) {
    failed = true;
    state.SkipWithError("the battle did not start with every trap armed");
    return;
  }
  battle.WalkIn();
  if (!battle.alive() || battle.spikesInInterval() == 0) {
    failed = true;
    state.SkipWithError("the mecha did not stand among the traps");
    return;
  }
  // Long enough for every buffer to reach its size.
  for (int i = 0; i < 300; ++i) battle.Step();

  long steps = 0;
  if (!heap_count::NoAllocationsPerStep(
          state, [&] { battle.Step(); }, steps))
    failed = true;
  state.counters["traps"] = battle.traps();
  state.counters["spikes_in_interval"] = battle.spikesInInterval();
}
BENCHMARK(BM_TrapStep)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return heap_count::RunBenchmarks(argc, argv, "bench_traps", failed);
}
