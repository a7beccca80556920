#include "engine/core/Log.hpp"
#include "game/data/DatabaseManager.hpp"

// The backend protocol of the data hub. Until it is written every call logs and sends nothing.
namespace game {

namespace {
void NotYet(const char* what) { Log::Warning("DatabaseManager::", what, ": no backend path yet"); }
}  // namespace

void DatabaseManager::CheckInterNet(std::function<void()>) { NotYet("CheckInterNet"); }
void DatabaseManager::SaveDataUser(bool) { NotYet("SaveDataUser"); }
void DatabaseManager::SaveElementUserData(const std::string&, const std::string&, const std::string&) {
  NotYet("SaveElementUserData");
}
void DatabaseManager::SaveListCharacter() { NotYet("SaveListCharacter"); }
void DatabaseManager::SaveDataMap() { NotYet("SaveDataMap"); }
void DatabaseManager::SaveDataGacha() { NotYet("SaveDataGacha"); }
void DatabaseManager::GSSaveCampaign(const std::string&, const std::string&) { NotYet("GSSaveCampaign"); }
void DatabaseManager::SaveAllData() { NotYet("SaveAllData"); }
void DatabaseManager::GSLoadDataMap(const std::string&, std::function<void()>) { NotYet("GSLoadDataMap"); }
void DatabaseManager::LoadDataMapOtherUser(const std::string&, std::function<void()>) {
  NotYet("LoadDataMapOtherUser");
}
void DatabaseManager::GSLoadDataGacha(const std::string&) { NotYet("GSLoadDataGacha"); }
void DatabaseManager::GSLoadCampaign(const std::string&, const std::string&, int) { NotYet("GSLoadCampaign"); }
void DatabaseManager::GSLoadDataOtherUser(const std::string&) { NotYet("GSLoadDataOtherUser"); }
void DatabaseManager::SetIdPlayerAttack(const std::string&, const AttackPlayerInfor*) { NotYet("SetIdPlayerAttack"); }
void DatabaseManager::PostScoreBttn(int, const std::string&) { NotYet("PostScoreBttn"); }
void DatabaseManager::SaveMapDataToPlayerPrebs(const std::string&) { NotYet("SaveMapDataToPlayerPrebs"); }
void DatabaseManager::SaveDataToObsPlayerPrebs(const std::string&, const std::string&) {
  NotYet("SaveDataToObsPlayerPrebs");
}
bool DatabaseManager::ConverJsonToMap(const std::string&) {
  NotYet("ConverJsonToMap");
  return false;
}
std::optional<CampaignMapInformation> DatabaseManager::LoadDataFromResources(const std::string&) {
  NotYet("LoadDataFromResources");
  return std::nullopt;
}

}  // namespace game
