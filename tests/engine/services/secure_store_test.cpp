/*
 * Checks how SecureStore treats its file on disk: values survive into a new instance, access is
 * limited to the owner, and content that cannot be read is moved aside under a .corrupt name. The
 * repair tests put the path into a bad state first and then construct a store on it, since the
 * repair happens on opening.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "engine/core/Log.hpp"
#include "engine/services/SecureStore.hpp"
#include "tests/engine/services/ServicesWorld.hpp"

namespace {
// Returns the nine permission bits, or 0xFFFF when stat fails. That value is above 0777, so a
// missing file cannot match an expected mode.
unsigned Mode(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return 0xFFFF;
  return info.st_mode & 0777;
}
}  // namespace

TEST(SecureStore, OnlyTheUserCanReadItAndItSurvivesARun) {
  ServicesWorld w;
  const auto path = w.world.dataDir() / "secure.json";
  {
    SecureStore store(path);
    EXPECT_TRUE(store.Set("IdTokenGoogle", SecretText("marker-1")));
    EXPECT_TRUE(store.Set("IdTokenFacebook", SecretText("marker-2")));
    EXPECT_TRUE(store.Remove("IdTokenFacebook"));
  }
  EXPECT_EQ(Mode(path), 0600u);
  EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));

  SecureStore again(path);
  ASSERT_TRUE(again.Get("IdTokenGoogle"));
  EXPECT_EQ(again.Get("IdTokenGoogle")->Reveal(), "marker-1");
  EXPECT_FALSE(again.Has("IdTokenFacebook"));
}

TEST(SecureStore, AWideOrUnreadableFileIsRepairedWithoutLoss) {
  ServicesWorld w;
  const auto path = w.world.dataDir() / "secure.json";
  { std::ofstream(path) << "{\"IdTokenGoogle\":\"m\"}"; }
  ::chmod(path.c_str(), 0644);
  // Mode 0644 lets the group and others read; opening narrows it to 0600 and keeps the stored key.
  SecureStore wide(path);
  EXPECT_EQ(Mode(path), 0600u);
  EXPECT_TRUE(wide.Has("IdTokenGoogle"));

  { std::ofstream(path) << "{\"IdTokenGoogle\": tru"; }
  // The JSON breaks off inside a value, so the store starts without the key and the damaged text
  // is kept under the .corrupt name.
  SecureStore broken(path);
  EXPECT_FALSE(broken.Has("IdTokenGoogle"));
  EXPECT_TRUE(std::filesystem::exists(path.string() + ".corrupt"));
  EXPECT_NE(Log::Captured().find("not readable"), std::string::npos);
}

TEST(SecureStore, AFileThatCannotBeOpenedIsKeptAsideNotTakenForAFirstRun) {
  ServicesWorld w;
  const auto path = w.world.dataDir() / "secure.json";
  // A directory in the file's place cannot be read as a file, whatever rights the user running the
  // test has.
  std::filesystem::create_directory(path);
  std::ofstream(path / "inside") << "the device id";
  SecureStore store(path);
  EXPECT_NE(Log::Captured().find("not readable"), std::string::npos) << Log::Captured();
  EXPECT_TRUE(std::filesystem::exists(path.string() + ".corrupt/inside"));
  // With the directory moved away, the path is free again and writing works.
  EXPECT_TRUE(store.Set("backend.deviceId", SecretText("0123456789abcdef")));
}
