/*
 * Lets the same code serve three buildings: a constant table holds pointers to members, and each
 * lookup applies them to the database loaded at that moment.
 */
#include "game/menu/ProductionBuilding.hpp"

#include <array>

#include "engine/core/Log.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/frame/Master.hpp"

namespace game {

namespace {
// OfSlot indexes by position, so the order of these entries must match their slot numbers.
const std::array<ProductionBuilding, 3> kBuildings{{
    {0, "NETMINER", &DatabaseManager::netMinerBuilding, &UserData::LevelNetMinerShop, &UserData::TimeGetMinerShop,
     "user.LevelNetMinerShop", "user.TimeGetMinerShop", 5, ProductionBuilding::Yield::Gold, "Golds", 3.5f},
    {1, "CHIPMAKER", &DatabaseManager::nanoChipBuilding, &UserData::LevelChipMakerShop, &UserData::TimeGetMakerShop,
     "user.LevelChipMakerShop", "user.TimeGetMakerShop", 6, ProductionBuilding::Yield::Chip, "Chips", 3},
    {2, "CRYPTOBANK", &DatabaseManager::cryptoBuilding, &UserData::LevelCryptoBankShop,
     &UserData::TimeGetCryptoBankShop, "user.LevelCryptoBankShop", "user.TimeGetCryptoBankShop", 7,
     ProductionBuilding::Yield::Gem, "Gems", 4},
}};
}  // namespace

// The slot is not range-checked; callers must pass 0 to 2.
const ProductionBuilding& ProductionBuilding::OfSlot(int slot) {
  return kBuildings[static_cast<std::size_t>(slot)];
}

bool ProductionBuilding::HasRow(const ProductionBuilding& building, int level) {
  const DatabaseManager* db = Master::DataBase.Get();
  return db && level >= 0 && level < static_cast<int>((db->*building.table).size());
}

BuildCreate ProductionBuilding::Row(const ProductionBuilding& building, int level) {
  // With three rows, levels 0 to 2 pass; level 3, a negative level or an unloaded database returns
  // a default row. This check also covers the unchecked Get below.
  if (!HasRow(building, level)) {
    Log::Error("building ", building.name, ": no table row for level ", level);
    return {};
  }
  return (Master::DataBase.Get()->*building.table)[static_cast<std::size_t>(level)];
}

}  // namespace game
