#include <gtest/gtest.h>

#include "tests/support/TempDir.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/PngCodec.hpp"
#include "engine/render/Screen.hpp"
#include "tests/support/TestPaths.hpp"

// What a headless run writes is what the window would show: a PNG of the window's size with the
// scene's placeholder on it.
TEST(Screenshot, HeadlessRunWritesThePictureOfTheWindow) {
  const auto dir = MakeTempDir("mechasquad-screenshot");
  std::filesystem::create_directories(dir);
  const auto shot = dir / "shot.png";
  std::filesystem::remove(shot);
  const std::string command = "MECHASQUAD_DATA_DIR='" + dir.string() +
                              "' " + TestBinaryDir() +
                              "/app/mechasquad --headless --frames 10 --screenshot '" +
                              shot.string() + "' > '" + (dir / "out.txt").string() + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(shot, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
  auto picture = PngCodec::Decode(bytes);
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(picture->width(), Screen::kDefaultWidth);
  EXPECT_EQ(picture->height(), Screen::kDefaultHeight);
  EXPECT_GE(picture->CountColors(), 3);  // background, placeholder box, text
  std::filesystem::remove_all(dir);
}
