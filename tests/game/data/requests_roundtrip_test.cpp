/*
 * Saves filled records through DatabaseManager to a BackendClient running over an
 * EmbeddedTransport, blanks them in memory, loads them again and compares. Signing in comes first,
 * because the user record is saved under the id it returns. Requests finish while the world is
 * stepped, so each phase ends in a StepUntil with a time limit.
 */
#include <gtest/gtest.h>

#include "app/wiring/EmbeddedTransport.hpp"
#include "engine/services/LocalWebClient.hpp"
#include "engine/services/Services.hpp"
#include "engine/services/backend/BackendClient.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/frame/Master.hpp"
#include "game/scenes/SceneRegistry.hpp"
#include "tests/game/data/RecordFixtures.hpp"
#include "tests/support/TestWorld.hpp"

using namespace game;

namespace {

TEST(RequestsRoundTrip, SavedRecordsComeBackFromTheEmbeddedBackend) {
  TestWorld world;
  Services::SetWeb(std::make_shared<LocalWebClient>());
  Services::SetBackend(std::make_shared<BackendClient>(std::make_shared<EmbeddedTransport>("", std::vector<std::string>{})));
  SceneRegistry::RegisterAll(world.engine());
  world.LoadScene("Login");
  std::string id;
  Services::Backend().AuthenticateDevice(
      [&](const BackendClient::AuthResult& result) { id = result.userId; });
  ASSERT_TRUE(world.StepUntil([&] { return !id.empty(); }, 1.0f));

  DatabaseManager& d = *Master::DataBase.Get();
  UserData user = fixtures::FilledUser();
  user.userId = id;
  // Stage 9 lets both whole records and single fields through; at 10 the field save of user.Coins
  // below would be dropped.
  user.IndexProgressTutorial = 9;
  MapInformation map = fixtures::FilledMap();
  // Loading the own map resets these two costs to zero, so they must be zero here for the
  // comparison to hold.
  map.upgradeGolds = 0;
  map.upgradeGems = 0;
  d.userData = user;
  d.characterManager = fixtures::FilledRoster();
  d.mapInformation = map;
  d.gachaManager = fixtures::FilledCapsules();
  d.progressCampaign = fixtures::FilledCampaign();
  d.SaveAllData();
  d.SaveDataGacha();
  d.SaveElementUserData("user.Coins", "777");
  ASSERT_TRUE(world.StepUntil([&] { return d.PendingSaves().empty(); }, 5.0f));

  d.userData = {};
  d.characterManager = {};
  d.mapInformation = {};
  d.gachaManager = {};
  d.progressCampaign = {};
  int loaded = 0;
  d.LoadDataUser([&] { ++loaded; });
  d.LoadListCharacter([&] { ++loaded; });
  d.GSLoadDataMap("", [&] { ++loaded; });
  d.GSLoadDataGacha("");
  d.GSLoadCampaign("", "camepangea", -1);
  // The gacha and campaign loads take no callback, so the wait counts three callbacks and watches
  // the campaign's contents.
  ASSERT_TRUE(
      world.StepUntil([&] { return loaded == 3 && d.progressCampaign == fixtures::FilledCampaign(); }, 5.0f));

  user.Coins = 777;  // the field update after the whole record
  EXPECT_EQ(d.userData, user);
  EXPECT_EQ(d.characterManager, fixtures::FilledRoster());
  EXPECT_EQ(d.mapInformation, map);
  EXPECT_EQ(d.gachaManager, fixtures::FilledCapsules());
  EXPECT_FALSE(Master::panelLostConnection.Get()->activeSelf());
}

}  // namespace
