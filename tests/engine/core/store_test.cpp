#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Prefs.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Settings.hpp"
#include "tests/support/TestWorld.hpp"

TEST(Prefs, ValuesSurviveAReopen) {
  TestWorld world;
  Prefs::SetInt("ShowAds", 3);
  Prefs::SetFloat("volMusic", 0.5f);
  Prefs::SetString("MapData", "{\"Width\":40}");
  Prefs::SetBool("ClickLeaderBoard", true);
  world.Step();  // changes are written at the end of the frame
  Prefs::Open(world.dataDir() / "prefs.json");
  EXPECT_EQ(Prefs::GetInt("ShowAds", 1), 3);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("volMusic", 1), 0.5f);
  EXPECT_EQ(Prefs::GetString("MapData"), "{\"Width\":40}");
  EXPECT_TRUE(Prefs::GetBool("ClickLeaderBoard"));
  EXPECT_EQ(Prefs::GetInt("Missing", 7), 7);
  Prefs::DeleteKey("ShowAds");
  EXPECT_FALSE(Prefs::HasKey("ShowAds"));
}

TEST(Prefs, ACorruptFileGivesDefaultsAndIsKeptAside) {
  TestWorld world;
  const auto path = world.dataDir() / "prefs.json";
  { std::ofstream(path) << "{\"volMusic\": 0.3, trunc"; }
  Prefs::Open(path);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("volMusic", 1), 1.0f);
  EXPECT_NE(Log::Captured().find("not a readable settings file"), std::string::npos);
  auto aside = path;
  aside += ".corrupt";
  ASSERT_TRUE(std::filesystem::exists(aside));
  std::ifstream in(aside);
  std::string kept((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(kept, "{\"volMusic\": 0.3, trunc");
}

TEST(Input, DownAndUpLastOneFrame) {
  TestWorld world;
  world.Press("Jump");
  world.Step();
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
  EXPECT_TRUE(Input::GetButton("Jump"));
  world.Step();
  EXPECT_FALSE(Input::GetButtonDown("Jump"));
  EXPECT_TRUE(Input::GetButton("Jump"));
  world.Release("Jump");
  world.Step();
  EXPECT_TRUE(Input::GetButtonUp("Jump"));
  EXPECT_FALSE(Input::GetButton("Jump"));
}

TEST(Settings, OverridesWinAndTypesConvert) {
  TestWorld world;
  Settings::LoadFromText(R"({"backend.mode":"embedded","net.timeoutMs":1500})");
  EXPECT_EQ(Settings::GetString("backend.mode"), "embedded");
  EXPECT_EQ(Settings::GetInt("net.timeoutMs"), 1500);
  Settings::Set("backend.mode", "http");
  EXPECT_EQ(Settings::GetString("backend.mode"), "http");
  EXPECT_EQ(Settings::GetString("missing", "d"), "d");
}

TEST(Resources, PathsCannotLeaveTheAssetsFolder) {
  EXPECT_FALSE(Resources::LoadText("../CMakeLists.txt"));
  EXPECT_FALSE(Resources::LoadText("/etc/passwd"));
  EXPECT_TRUE(Resources::LoadText("settings"));
}
