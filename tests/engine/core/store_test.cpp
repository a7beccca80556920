/*
 * Checks the saved preferences, button input, settings and text assets. Preference setters take
 * effect at once, the end of a frame writes them to prefs.json by way of a temporary file, and
 * Open reads that file back. A file that cannot be read is moved to a name ending in .corrupt, and
 * the getters then give their defaults. The stores are reached through static calls, so the tests
 * that change one make a TestWorld first.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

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
  // Opening again makes the getters below answer from the file and not from what was set in
  // memory.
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
  // The damaged text still shows 0.3 for this key, but nothing is salvaged from it: the default of
  // 1 is used.
  EXPECT_FLOAT_EQ(Prefs::GetFloat("volMusic", 1), 1.0f);
  EXPECT_NE(Log::Captured().find("cannot be read"), std::string::npos);
  auto aside = path;
  aside += ".corrupt";
  ASSERT_TRUE(std::filesystem::exists(aside));
  std::ifstream in(aside);
  // The extra parentheses keep this from being read as the declaration of a function.
  std::string kept((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(kept, "{\"volMusic\": 0.3, trunc");
}

TEST(Prefs, AnUnreadableOrTooDeepFileIsKeptAsideNotOverwritten) {
  TestWorld world;
  const auto path = world.dataDir() / "prefs.json";
  const auto aside = world.dataDir() / "prefs.json.corrupt";
  struct Case {
    const char* what;
    std::function<void()> make;
  };
  const Case cases[] = {
      {"a file that cannot be opened (a folder)", [&] { std::filesystem::create_directory(path); }},
      {"100000 levels deep",
       [&] { std::ofstream(path) << std::string(100000, '[') << std::string(100000, ']'); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The first case leaves a new regular file here, and the folder it made under the .corrupt
    // name. Both must go, or the next case would find the old copy and pass its check without
    // having moved anything.
    std::filesystem::remove_all(path);
    std::filesystem::remove_all(aside);
    c.make();
    Log::ClearCaptured();
    Prefs::Open(path);
    EXPECT_NE(Log::Captured().find("cannot be read"), std::string::npos) << Log::Captured();
    EXPECT_TRUE(std::filesystem::exists(aside)) << "kept aside";
    // Gives the next frame something to write, which shows that the bad file no longer blocks the
    // path.
    Prefs::SetInt("ShowAds", 2);
    world.Step();
    EXPECT_TRUE(std::filesystem::is_regular_file(path)) << "a new file beside the old one";
  }
}

TEST(Prefs, AFailingWriteIsLoggedOncePerCauseAndTriedAgainLater) {
  TestWorld world;
  const auto path = world.dataDir() / "prefs.json";
  // Every write of the temporary file fails as on a full disk, for as long as the disk stays full.
  const auto temp = world.dataDir() / "prefs.json.tmp";
  const auto fill = [&] {
    // On Linux, writing to /dev/full fails with "no space left". The link is made again whenever
    // it has gone, and is_symlink looks at the link itself and not at the device behind it.
    if (!std::filesystem::is_symlink(temp)) std::filesystem::create_symlink("/dev/full", temp);
  };
  Prefs::SetInt("ShowAds", 3);
  Log::ClearCaptured();
  for (int frame = 0; frame < 600; ++frame) {
    fill();
    Prefs::SetInt("frame", frame);  // a change every frame, as a busy screen makes
    world.Step();
  }
  const std::string log = Log::Captured();
  std::size_t lines = 0;
  // Counts the messages by their prefix, each search starting one character past the last hit. The
  // 600 failing frames may leave only one.
  for (std::size_t at = log.find("prefs:"); at != std::string::npos; at = log.find("prefs:", at + 1)) ++lines;
  EXPECT_EQ(lines, 1u) << log;
  EXPECT_NE(log.find("No space left on device"), std::string::npos) << log;
  EXPECT_FALSE(std::filesystem::exists(path)) << "nothing half-written took the file's place";

  std::filesystem::remove(temp);
  world.StepSeconds(61);  // the longest wait between tries
  ASSERT_TRUE(std::filesystem::exists(path));
  Prefs::Open(path);
  // This value was set before the first failed write, so finding it shows that unsaved changes are
  // kept until a write succeeds.
  EXPECT_EQ(Prefs::GetInt("ShowAds"), 3);
}

TEST(Input, DownAndUpLastOneFrame) {
  TestWorld world;
  world.Press("Jump");
  // The press counts from this frame on. The next step ends "down" while the button stays held,
  // and a release works the same way.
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
  // The dots are part of flat key names and do not stand for nested objects.
  Settings::LoadFromText(R"({"backend.mode":"embedded","net.timeoutMs":1500})");
  EXPECT_EQ(Settings::GetString("backend.mode"), "embedded");
  EXPECT_EQ(Settings::GetInt("net.timeoutMs"), 1500);
  // A value set in code replaces the one loaded from text.
  Settings::Set("backend.mode", "http");
  EXPECT_EQ(Settings::GetString("backend.mode"), "http");
  EXPECT_EQ(Settings::GetString("missing", "d"), "d");
}

TEST(Resources, PathsCannotLeaveTheAssetsFolder) {
  EXPECT_FALSE(Resources::LoadText("../CMakeLists.txt"));
  EXPECT_FALSE(Resources::LoadText("/etc/passwd"));
  // The name needs no extension. That this loads shows that assets can be reached at all, so the
  // two refusals above are not due to a missing folder.
  EXPECT_TRUE(Resources::LoadText("settings"));
}
