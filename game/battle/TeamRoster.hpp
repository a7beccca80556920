#pragma once
#include <vector>

namespace game {

class DatabaseManager;
struct ElementCharacter;
struct PlayerData;

// The player's team as the battle sees it: roster entries whose team slot is 0, 1 or 2.
namespace TeamRoster {

inline constexpr int kSlotCount = 3;

bool IsSlot(int slot);
// Every team member, in roster order.
std::vector<ElementCharacter*> Members(DatabaseManager& db);
// The member in a team slot, or null.
ElementCharacter* InSlot(DatabaseManager& db, int slot);
// The member with this roster id, or null (the roster may be reordered or reloaded meanwhile).
ElementCharacter* ByObjectId(DatabaseManager& db, int objectId);
// The member's definition, or null.
const PlayerData* Definition(const DatabaseManager& db, const ElementCharacter& member);

}  // namespace TeamRoster

}  // namespace game
