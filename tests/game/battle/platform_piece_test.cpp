#include <gtest/gtest.h>

#include "game/battle/PlatformPiece.hpp"

using game::ChoosePlatformPiece;
using game::PlatformNeighbours;

namespace {

PlatformNeighbours Sides(bool left, bool below, bool above, bool right) {
  PlatformNeighbours n;
  n.left = left;
  n.below = below;
  n.above = above;
  n.right = right;
  return n;
}

TEST(PlatformPiece, EdgesAndLinesPickTheirPieces) {
  struct Case {
    PlatformNeighbours around;
    int piece;
  };
  PlatformNeighbours innerCorner = Sides(true, true, true, true);
  innerCorner.leftAbove = true;
  PlatformNeighbours notchRight = Sides(false, true, true, true);
  notchRight.rightAbove = true;
  const Case cases[] = {
      {Sides(false, false, false, false), 31},  // alone
      {Sides(false, false, false, true), 1},    // left end of a row
      {Sides(true, false, false, true), 0},     // middle of a row
      {Sides(true, false, false, false), 2},    // right end of a row
      {Sides(false, false, true, false), 5},    // bottom of a column
      {Sides(false, true, true, false), 4},     // middle of a column
      {Sides(false, true, false, false), 3},    // top of a column
      {Sides(true, true, true, true), 14},      // inside, both upper corners open
      {innerCorner, 28},                        // inside, only the upper right corner open
      {notchRight, 11},                         // left face under a ledge
  };
  for (const Case& c : cases) EXPECT_EQ(ChoosePlatformPiece(c.around), c.piece);
}

TEST(PlatformPiece, EveryNeighbourhoodFindsAPiece) {
  for (int bits = 0; bits < 256; ++bits) {
    PlatformNeighbours n;
    bool* cells[] = {&n.left, &n.below, &n.above, &n.right, &n.leftBelow, &n.leftAbove, &n.rightBelow, &n.rightAbove};
    for (int i = 0; i < 8; ++i) *cells[i] = (bits >> i) & 1;
    const int piece = ChoosePlatformPiece(n);
    EXPECT_GE(piece, 0) << bits;
    EXPECT_LT(piece, game::kPlatformPieceCount) << bits;
    EXPECT_NE(piece, 26) << bits;
    EXPECT_NE(piece, 27) << bits;
  }
}

}  // namespace
