#pragma once
#include <string>
#include <vector>

#include "game/data/EconomyTables.hpp"
#include "game/data/UserData.hpp"

namespace game {

class DatabaseManager;

// Where one production building keeps its table, its record fields and its quest. Slots follow
// the countdown order: 0 net miner, 1 chip maker, 2 crypto bank.
struct ProductionBuilding {
  enum class Yield { Gold, Chip, Gem };

  int slot;
  const char* name;  // as the upgrade page titles it
  std::vector<BuildCreate> DatabaseManager::*table;
  int UserData::*level;
  std::string UserData::*harvestTime;
  const char* levelPath;
  const char* harvestPath;
  int dailyQuest;
  Yield yield;
  // The ready reward icon shakes under this tween id for ever, one shake every shakeSeconds.
  const char* tweenId;
  float shakeSeconds;

  static const ProductionBuilding& OfSlot(int slot);
  // The table row of that level; a missing row is logged and reads as an empty one (no yield,
  // no waiting, no upgrade price), so the building neither pays nor sells what the table lacks.
  static BuildCreate Row(const ProductionBuilding& building, int level);
  static bool HasRow(const ProductionBuilding& building, int level);
};

}  // namespace game
