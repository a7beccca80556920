/*
 * Checks and builds the player's user record from one table of declared members and their kinds.
 * Whole records go through Check or CheckWhole before they are stored, while a single-field update
 * goes through FieldOfPath, which picks the member, and then ValueFromText, which converts its
 * text. Refusals are thrown as BackendError, except that FieldOfPath and Int answer with an empty
 * result or 0.
 */
#include "backend/handlers/UserDocument.hpp"

#include <array>
#include <cctype>
#include <charconv>

namespace backend {
namespace {

// Text and List members may also be null; an Int may not, as Fits decides.
enum class Kind { Int, Text, List };

struct Field {
  std::string_view name;
  Kind kind;
};

// Check takes the types from this table, CheckWhole the required members and Blank the new record.
// Adding a member here therefore makes CheckWhole refuse saves from clients that do not send it
// yet.
constexpr std::array kFields = {
    Field{"userName", Kind::Text},
    Field{"userId", Kind::Text},
    Field{"upLoadId", Kind::Text},
    Field{"userPoint", Kind::Int},
    Field{"successfullRaids", Kind::Int},
    Field{"successfulDefenses", Kind::Int},
    Field{"failRaids", Kind::Int},
    Field{"failDefenses", Kind::Int},
    Field{"userWinStreak", Kind::Int},
    Field{"typeMap", Kind::Int},
    Field{"typeBoss", Kind::Int},
    Field{"StonsMap", Kind::Int},
    Field{"Gems", Kind::Int},
    Field{"Coins", Kind::Int},
    Field{"NanoChips", Kind::Int},
    Field{"IndexSelectedTeamManager", Kind::Int},
    Field{"TimeCheckRegen", Kind::Text},
    Field{"numberCampaignUnlocked", Kind::Int},
    Field{"DailyDealTime", Kind::Text},
    Field{"DailyRewardTime", Kind::Text},
    Field{"IndexDailyGet", Kind::Int},
    Field{"LevelRepairShop", Kind::Int},
    Field{"LevelTeleport", Kind::Int},
    Field{"LevelNetMinerShop", Kind::Int},
    Field{"TimeGetMinerShop", Kind::Text},
    Field{"LevelChipMakerShop", Kind::Int},
    Field{"TimeGetMakerShop", Kind::Text},
    Field{"LevelCryptoBankShop", Kind::Int},
    Field{"TimeGetCryptoBankShop", Kind::Text},
    Field{"ObjLevelUpHave", Kind::List},
    Field{"isUnlockThemes", Kind::List},
    Field{"isUnlockBoss", Kind::List},
    Field{"listBuyCapsults", Kind::List},
    Field{"listDailyDeals", Kind::List},
    Field{"currentQuest", Kind::List},
    Field{"slotEquip", Kind::List},
    Field{"ChipHp", Kind::Int},
    Field{"ChipDamage", Kind::Int},
    Field{"ChipJump", Kind::Int},
    Field{"IndexProgressTutorial", Kind::Int},
    Field{"LevelPlayer", Kind::Int},
    Field{"CurrentExpPlayer", Kind::Int},
    Field{"NumberGachaSpeedupFree", Kind::Int},
};

// The fields the game writes one at a time; the daily reward time is written under two prefixes.
constexpr std::array<std::string_view, 20> kUpdatableFields = {
    "Coins",
    "Gems",
    "NanoChips",
    "IndexSelectedTeamManager",
    "numberCampaignUnlocked",
    "TimeGetMinerShop",
    "TimeGetMakerShop",
    "TimeGetCryptoBankShop",
    "LevelNetMinerShop",
    "LevelChipMakerShop",
    "LevelCryptoBankShop",
    "ChipHp",
    "ChipDamage",
    "ChipJump",
    "typeMap",
    "typeBoss",
    "IndexDailyGet",
    "NumberGachaSpeedupFree",
    "LevelTeleport",
    "DailyRewardTime",
};

// Limits the text of a single-field update, in bytes.
constexpr std::size_t kMaxTextValueBytes = 256;

// Returns null for an undeclared name, which Check lets pass and ValueFromText refuses. The
// pointer leads into the constant table and stays valid.
const Field* Find(std::string_view name) {
  for (const Field& field : kFields)
    if (field.name == name) return &field;
  return nullptr;
}

bool IsInt32(const Json& value) {
  // Unsigned values come first because one beyond the signed 64-bit range would wrap when read as
  // signed: 18446744073709551615 would turn into -1 and pass as a valid number.
  if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMaxInt);
  if (!value.is_number_integer()) return false;
  const std::int64_t n = value.get<std::int64_t>();
  return n >= -kMaxInt - 1 && n <= kMaxInt;
}

bool Fits(const Json& value, Kind kind) {
  switch (kind) {
    case Kind::Int:
      return IsInt32(value);
    case Kind::Text:
      return value.is_string() || value.is_null();
    case Kind::List:
      return value.is_array() || value.is_null();
  }
  return false;
}

}  // namespace

// Undeclared members are accepted, whatever their type. A userId that is missing, null or empty
// passes too, so a record need not name its owner.
void UserDocument::Check(const Json& document, const std::string& ownerId) {
  for (auto it = document.begin(); it != document.end(); ++it) {
    const Field* field = Find(it.key());
    if (field && !Fits(it.value(), field->kind))
      throw BackendError(errors::kBadRequest, "user record member \"" + it.key() + "\" has the wrong type");
  }
  auto id = document.find("userId");
  // Both sides are compared in lower case, so ownerId must be in its stored form. Text that is no
  // player id parses to nothing, differs from any owner and is refused as well.
  if (id != document.end() && id->is_string() && !id->get_ref<const std::string&>().empty() &&
      ParsePlayerId(id->get_ref<const std::string&>()) != ownerId)
    throw BackendError(errors::kForbidden, "the user record names another player");
}

void UserDocument::CheckWhole(const Json& document, const std::string& ownerId) {
  // Only presence is tested here, and a null member counts as present; Check then decides whether
  // null suits its kind.
  for (const Field& field : kFields)
    if (!document.contains(field.name))
      throw BackendError(errors::kBadRequest,
                         "the user record lacks the member \"" + std::string(field.name) + "\"");
  Check(document, ownerId);
}

// Members appear in the order of kFields, because Json keeps the order of insertion.
Json UserDocument::Blank() {
  Json record = Json::object();
  for (const Field& field : kFields) {
    const std::string name(field.name);
    if (field.kind == Kind::Int)
      record[name] = 0;
    else if (field.kind == Kind::Text)
      record[name] = "";
    else
      record[name] = Json::array();
  }
  return record;
}

// A member of another type reads as 0 too, such as the text "7" or the fraction 7.5. The range is
// not checked here.
std::int64_t UserDocument::Int(const Json& document, const char* field) {
  auto it = document.find(field);
  return it != document.end() && it->is_number_integer() ? it->get<std::int64_t>() : 0;
}

// "user.Coins" gives "Coins", and both spellings of the daily reward path give "DailyRewardTime".
// "user.userPoint" names a declared member but yields nothing, since the list of updatable fields
// does not hold it.
std::optional<std::string> UserDocument::FieldOfPath(std::string_view path) {
  std::string_view field;
  if (path.starts_with("user."))
    field = path.substr(5);
  else if (path == "userData.DailyRewardTime")
    field = "DailyRewardTime";
  else
    return std::nullopt;
  for (std::string_view allowed : kUpdatableFields)
    if (allowed == field) return std::string(field);
  return std::nullopt;
}

Json UserDocument::ValueFromText(const std::string& field, const std::string& value) {
  const Field* declared = Find(field);
  if (!declared) throw BackendError(errors::kBadRequest, "unknown user record member " + field);
  if (declared->kind == Kind::Int) {
    std::int32_t number = 0;
    const char* end = value.data() + value.size();
    // Reading into a 32-bit number makes from_chars report 2147483648 as out of range, so the
    // result satisfies the same limits as IsInt32. A leading space or plus sign is refused too.
    auto [stop, error] = std::from_chars(value.data(), end, number);
    // from_chars stops at the first character it cannot use, so "12abc" would read as 12 if stop
    // were not compared with end.
    if (value.empty() || error != std::errc() || stop != end)
      throw BackendError(errors::kBadRequest, "\"" + field + "\" needs a whole number");
    return number;
  }
  // FieldOfPath lets no List member through, so for the names it returns, what is left here is
  // Text.
  if (value.size() > kMaxTextValueBytes) throw BackendError(errors::kTooLarge, "\"" + field + "\" is too long");
  return value;
}

}  // namespace backend
