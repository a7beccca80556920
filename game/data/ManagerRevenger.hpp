#pragma once
#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/data/ReadResult.hpp"

namespace game {

// One raid as kept in the raided player's revenge list.
struct AttackPlayerInfor {
  std::string idAttack;  // the raider's backend id
  std::string name;      // the raider's name
  int goldLost = 0;
  int gemsLost = 0;
  int chipsLost = 0;
  int pointLost = 0;  // the raider's point change
  int rankPoint = 0;  // the raided player's points

  AttackPlayerInfor() = default;
  AttackPlayerInfor(std::string idAttack, std::string name, int goldLost, int gemsLost, int chipsLost,
                    int pointLost, int rankPoint)
      : idAttack(std::move(idAttack)),
        name(std::move(name)),
        goldLost(goldLost),
        gemsLost(gemsLost),
        chipsLost(chipsLost),
        pointLost(pointLost),
        rankPoint(rankPoint) {}

  friend bool operator==(const AttackPlayerInfor&, const AttackPlayerInfor&) = default;
};

// Creation hook of every reader of raid entries.
struct ListPlayerRevenge {
  static AttackPlayerInfor Create() { return AttackPlayerInfor(); }
};

// The revenge list: who raided the player.
struct ManagerRevenger {
  std::string idPlayer;
  std::vector<AttackPlayerInfor> listAttackPlayer;

  friend bool operator==(const ManagerRevenger&, const ManagerRevenger&) = default;
};

// The backend keeps the list; anything longer than this is refused rather than shown.
inline constexpr std::size_t kMaxRevengeEntries = 1024;

nlohmann::ordered_json ToJsonValue(const AttackPlayerInfor& raid);
ReadResult ReadJsonValue(const nlohmann::ordered_json& value, AttackPlayerInfor& raid);
nlohmann::ordered_json ToJsonValue(const ManagerRevenger& revenge);
ReadResult ReadJsonValue(const nlohmann::ordered_json& value, ManagerRevenger& revenge);

// The raid entry ("INFOR") and the revenge list documents. FromJson leaves the record untouched and logs
// why when the text is not good.
std::string ToJson(const AttackPlayerInfor& raid);
ReadResult FromJson(std::string_view text, AttackPlayerInfor& raid);
ReadResult FromJsonValue(const nlohmann::ordered_json& value, AttackPlayerInfor& raid);
std::string ToJson(const ManagerRevenger& revenge);
ReadResult FromJson(std::string_view text, ManagerRevenger& revenge);
ReadResult FromJsonValue(const nlohmann::ordered_json& value, ManagerRevenger& revenge);

}  // namespace game
