/*
 * Reads raid rules from JSON and answers league questions from them. LoadRaidRules passes a file's
 * text to ParseRaidRules, which joins two lists by position into leagues and then reads the pickup
 * cap and the optional limits. A failed check throws, so a caller gets complete rules or none.
 */
#include "backend/Settings.hpp"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace backend {
namespace {

int IntMember(const nlohmann::json& object, const char* key, const char* where) {
  auto it = object.find(key);
  // A number with a fraction part is refused too, even 5.0. `where` names the section in the
  // message, as in "raid rules: raidPickupCap needs the integer gems".
  if (it == object.end() || !it->is_number_integer())
    throw std::runtime_error(std::string("raid rules: ") + where + " needs the integer " + key);
  return it->get<int>();
}

Currencies ReadCurrencies(const nlohmann::json& object, const char* where) {
  if (!object.is_object())
    throw std::runtime_error(std::string("raid rules: ") + where + " is not an object");
  Currencies amounts{IntMember(object, "golds", where), IntMember(object, "gems", where),
                     IntMember(object, "nanoChips", where)};
  if (amounts.golds < 0 || amounts.gems < 0 || amounts.nanoChips < 0)
    throw std::runtime_error(std::string("raid rules: ") + where + " has a negative amount");
  return amounts;
}

}  // namespace

int RaidRules::LeagueOf(int points) const {
  // Both bounds are exclusive. With leagues 0 to 100 and 100 to 200, 50 points give index 0 and
  // 150 give 1, while 100 fits neither and falls back to 0.
  for (std::size_t i = 0; i < leagues.size(); ++i)
    if (leagues[i].rankMin < points && points < leagues[i].rankMax) return static_cast<int>(i);
  return 0;
}

Currencies RaidRules::RewardAt(int points) const {
  // LeagueOf returns 0 even for an empty table, so without this check the lookup below would read
  // past the end.
  if (leagues.empty()) return {};
  return leagues[static_cast<std::size_t>(LeagueOf(points))].raidReward;
}

RaidRules ParseRaidRules(std::string_view jsonText) {
  const nlohmann::json root = nlohmann::json::parse(jsonText, nullptr, false);
  if (!root.is_object()) throw std::runtime_error("raid rules: not a JSON object");
  auto ranks = root.find("rankOfGame");
  auto rewards = root.find("listRaidRewardRanks");
  // The order matters: both members must be found before they are dereferenced. The equal lengths
  // make the index into `rewards` valid in the loop, and a non-empty list means parsed rules hold
  // at least one league.
  if (ranks == root.end() || rewards == root.end() || !ranks->is_array() || !rewards->is_array() ||
      ranks->size() != rewards->size() || ranks->empty())
    throw std::runtime_error("raid rules: rankOfGame and listRaidRewardRanks must be lists of one length");
  RaidRules rules;
  for (std::size_t i = 0; i < ranks->size(); ++i) {
    const nlohmann::json& rank = (*ranks)[i];
    if (!rank.is_object()) throw std::runtime_error("raid rules: a league is not an object");
    rules.leagues.push_back({IntMember(rank, "rankMin", "rankOfGame"),
                             IntMember(rank, "rankMax", "rankOfGame"),
                             ReadCurrencies((*rewards)[i], "listRaidRewardRanks")});
  }
  auto cap = root.find("raidPickupCap");
  if (cap == root.end()) throw std::runtime_error("raid rules: raidPickupCap is missing");
  rules.pickupCap = ReadCurrencies(*cap, "raidPickupCap");
  // Without this section the defaults of 30 and 5 stay in force. When it is present both members
  // are required, and each must be 1 or more.
  if (auto limits = root.find("raidLimits"); limits != root.end()) {
    if (!limits->is_object()) throw std::runtime_error("raid rules: raidLimits is not an object");
    rules.raidStartsPerHour = IntMember(*limits, "raidStartsPerHour", "raidLimits");
    rules.defenderRaidsPerDay = IntMember(*limits, "defenderRaidsPerDay", "raidLimits");
    if (rules.raidStartsPerHour < 1 || rules.defenderRaidsPerDay < 1)
      throw std::runtime_error("raid rules: raidLimits must allow at least one raid");
  }
  return rules;
}

RaidRules LoadRaidRules(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("raid rules: cannot read " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return ParseRaidRules(text.str());
}

}  // namespace backend
