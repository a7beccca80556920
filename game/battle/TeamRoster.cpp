/*
 * Finds roster entries by team slot or id with plain scans. The pointers lead into the roster
 * itself, so writes through them change it, and they should not be kept while the list changes.
 */
#include "game/battle/TeamRoster.hpp"

#include "game/data/DatabaseManager.hpp"

namespace game::TeamRoster {

bool IsSlot(int slot) { return slot >= 0 && slot < kSlotCount; }

std::vector<ElementCharacter*> Members(DatabaseManager& db) {
  std::vector<ElementCharacter*> team;
  for (ElementCharacter& entry : db.characterManager.listCharacterTeam)
    if (IsSlot(entry.IndexOfChooseManager)) team.push_back(&entry);
  return team;
}

ElementCharacter* InSlot(DatabaseManager& db, int slot) {
  // Without this check, slot -1 could match an entry outside the team.
  if (!IsSlot(slot)) return nullptr;
  for (ElementCharacter& entry : db.characterManager.listCharacterTeam)
    if (entry.IndexOfChooseManager == slot) return &entry;
  return nullptr;
}

// Searches the whole roster, including entries in no team slot.
ElementCharacter* ByObjectId(DatabaseManager& db, int objectId) {
  for (ElementCharacter& entry : db.characterManager.listCharacterTeam)
    if (entry.ObjectId == objectId) return &entry;
  return nullptr;
}

const PlayerData* Definition(const DatabaseManager& db, const ElementCharacter& member) {
  return db.GetPlayerDataByID(member.PlayerID);
}

}  // namespace game::TeamRoster
