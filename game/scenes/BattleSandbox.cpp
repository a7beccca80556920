/*
 * Replaces the data hub's team and battle choices with values from one JSON asset. Without a hub
 * or a JSON object it logs the reason and changes nothing; otherwise it rebuilds the team row by
 * row and then sets the tutorial stage, the map type and, for a campaign, the level.
 */
#include "game/scenes/BattleSandbox.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/JsonReading.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/frame/CampaignLevel.hpp"
#include "game/frame/Master.hpp"

namespace game {

namespace {
constexpr const char* kAsset = "battle/sandbox";
constexpr int kModeCampaign = 2;
using Json = nlohmann::ordered_json;
}  // namespace

void BattleSandbox::Awake() {
  DatabaseManager* db = Master::DataBase.Get();
  const std::optional<std::string> text = Resources::LoadText(kAsset);
  // A missing asset becomes a null value, which fails the object test below just as malformed text
  // does.
  const Json doc = text ? JsonReading::ParseOrDiscard<Json>(*text, JsonReading::kMaxAssetBytes) : Json();
  if (!db || !doc.is_object()) {
    Log::Error("battle sandbox: ", db ? "assets/battle/sandbox.json is missing or malformed" : "no data hub");
    return;
  }
  db->characterManager.listCharacterTeam.clear();
  for (const Json& row : doc.value("team", Json::array())) {
    ElementCharacter member;
    if (ReadResult r = ReadJsonValue(row, member); !r) {
      // A bad row is left out and the remaining members still join the team.
      Log::Error("battle sandbox: team member: ", r.Describe());
      continue;
    }
    // Health is worked out from the member's star and level; a member without player data keeps
    // the value it was read with.
    if (const PlayerData* data = db->GetPlayerDataByID(member.PlayerID))
      member.CurrentHealth =
          static_cast<float>(Master::GetDataMecha(*data, member.Star, member.Level, 1, data->Health));
    db->characterManager.listCharacterTeam.push_back(member);
  }
  db->userData.IndexSelectedTeamManager = 0;
  // Missing keys take defaults, so an empty object {} gives an empty team, stage 9 and campaign
  // level 1.
  db->userData.IndexProgressTutorial = doc.value("tutorialStage", 9);
  Master::typeMap = doc.value("typeMap", 2);
  // The level played and the rewards booked come from the same choice the campaign screen makes.
  if (Master::typeMap == kModeCampaign) CampaignLevel::Choose(doc.value("level", 1));
}

}  // namespace game
