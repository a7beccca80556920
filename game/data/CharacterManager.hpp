#pragma once
#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/ReadResult.hpp"

namespace game {

// One owned mecha.
struct ElementCharacter {
  int Index = 0;                  // position in the roster after the last sort
  int ObjectId = 0;               // unique within the roster
  std::string PlayerID;           // mecha definition id as decimal text
  int IndexOfChooseManager = -1;  // -1 not in the team, else team slot 0 to 2
  int Level = 0;
  int Star = 0;
  float CurrentExp = 0;
  float CurrentHealth = 0;
  std::vector<int> SlotChipsCharacters;  // chip kind per slot, -1 empty

  friend bool operator==(const ElementCharacter&, const ElementCharacter&) = default;
};

// Creation hook of the roster reader.
struct ListManagerConvert {
  static ElementCharacter Create() { return ElementCharacter(); }
};

// The roster, document "listPlayer".
struct CharacterManager {
  int SortType = 0;            // 0 by star, 1 by level, 2 by health
  int IsHigh = 0;              // -1 descending, 1 ascending
  std::string TimeRepairShop;  // DateTime text
  std::vector<ElementCharacter> listCharacterTeam;

  friend bool operator==(const CharacterManager&, const CharacterManager&) = default;
};

// Bounds of a roster document. Star stays 0 to 5 (0 is a fresh entry that was never given stars), chip
// slots hold -1 or a chip kind 0 to 2.
inline constexpr int kMaxStars = 5;
inline constexpr int kChipKindCount = 3;
inline constexpr std::size_t kMaxChipSlots = 16;
inline constexpr std::size_t kMaxRosterEntries = 1024;

nlohmann::ordered_json ToJsonValue(const ElementCharacter& mecha);
ReadResult ReadJsonValue(const nlohmann::ordered_json& value, ElementCharacter& mecha);
nlohmann::ordered_json ToJsonValue(const CharacterManager& roster);
ReadResult ReadJsonValue(const nlohmann::ordered_json& value, CharacterManager& roster);

// The "listPlayer" document. FromJson leaves the record untouched and logs why when the text is not good.
std::string ToJson(const CharacterManager& roster);
ReadResult FromJson(std::string_view text, CharacterManager& roster);
ReadResult FromJsonValue(const nlohmann::ordered_json& value, CharacterManager& roster);

}  // namespace game
