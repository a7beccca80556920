/*
 * Starts the game binary as a child process through the shell and judges it by exit status and, in
 * two of the tests, by what it printed. A test makes a data folder and passes it to the game
 * through the environment, and the output lands in out.txt in that folder. The folder goes at the
 * end, so runs share state only inside one test.
 */
#include <gtest/gtest.h>

#include "tests/support/TempDir.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include "tests/support/TestPaths.hpp"

namespace {
// Returns the raw status of std::system, so callers only compare it with zero. Both output streams
// go to out.txt, which the next run on the same folder overwrites: read it first. `env` is put
// before the command and so holds for this run alone.
int RunGame(const std::string& args, const std::filesystem::path& dataDir, const std::string& env = "") {
  std::string command = env + " MECHASQUAD_DATA_DIR='" + dataDir.string() +
                        "' " + TestBinaryDir() + "/app/mechasquad " + args + " > '" +
                        (dataDir / "out.txt").string() + "' 2>&1";
  return std::system(command.c_str());
}
}  // namespace

TEST(Smoke, GameRunsHeadlessForAFewFrames) {
  auto dir = MakeTempDir("mechasquad-smoke");
  std::filesystem::create_directories(dir);
  EXPECT_EQ(RunGame("--headless --frames 30", dir), 0);
  EXPECT_NE(RunGame("--bogus", dir), 0);
  std::filesystem::remove_all(dir);
}

TEST(Smoke, GameStartsInTheSceneAskedFor) {
  auto dir = MakeTempDir("mechasquad-smoke-scene");
  std::filesystem::create_directories(dir);
  EXPECT_EQ(RunGame("--headless --frames 60 --scene PhysicsDemo", dir), 0);
  std::ifstream out(dir / "out.txt");
  const std::string text((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("stopped in scene PhysicsDemo after 60 frames"), std::string::npos) << text;
  EXPECT_EQ(text.find("error"), std::string::npos) << text;
  EXPECT_NE(RunGame("--headless --frames 5 --scene Nowhere", dir), 0);
  std::filesystem::remove_all(dir);
}

TEST(Smoke, HeadlessRunsSignInANewPlayerAndTheNextRunLoadsHim) {
  auto dir = MakeTempDir("mechasquad-smoke-login");
  // The first run must find no player stored.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  auto output = [&] {
    std::ifstream in(dir / "out.txt");
    return std::string((std::istreambuf_iterator<char>(in)), {});
  };
  ASSERT_EQ(RunGame("--headless --frames 300", dir, "MECHASQUAD_SIGNIN_AUTOPROVIDER=google"), 0);
  EXPECT_NE(output().find("stopped in scene MainScreen"), std::string::npos) << output();
  EXPECT_TRUE(std::filesystem::exists(dir / "backend.db"));
  ASSERT_EQ(RunGame("--headless --frames 300", dir), 0);  // the stored marker signs in again
  EXPECT_NE(output().find("stopped in scene MainScreen"), std::string::npos) << output();
  std::filesystem::remove_all(dir);
}
