/*
 * Lists the JSON keys and limits of the owned mechas and their roster, which the macros turn into
 * record and whole-document readers and writers.
 */
#include "game/data/CharacterManager.hpp"

#include "game/data/Json.hpp"
#include "game/data/UserData.hpp"

namespace game {

template <RecordRef<ElementCharacter> R, class V>
void Fields(R& r, V& v) {
  v("Index", r.Index);
  v("ObjectId", r.ObjectId);
  v("PlayerID", r.PlayerID);
  // The lower bound of -1 admits mechas outside the team.
  v("IndexOfChooseManager", r.IndexOfChooseManager, json::Range{-1, kTeamSlotCount - 1});
  v("Level", r.Level);
  v("Star", r.Star, json::Range{0, kMaxStars});
  v("CurrentExp", r.CurrentExp);
  v("CurrentHealth", r.CurrentHealth);
  // The cap limits the number of slots and the range applies to each entry: with three chip kinds,
  // -1 to 2.
  v("SlotChipsCharacters", r.SlotChipsCharacters, json::Cap{kMaxChipSlots},
    json::Range{-1, kChipKindCount - 1});
}

template <RecordRef<CharacterManager> R, class V>
void Fields(R& r, V& v) {
  v("SortType", r.SortType);
  v("IsHigh", r.IsHigh);
  v("TimeRepairShop", r.TimeRepairShop);
  v("listCharacterTeam", r.listCharacterTeam, json::Cap{kMaxRosterEntries});
}

MECHASQUAD_JSON_RECORD(ElementCharacter)
MECHASQUAD_JSON_RECORD(CharacterManager)

MECHASQUAD_JSON_DOCUMENT(CharacterManager, "roster document")

}  // namespace game
