#pragma once

namespace game {

// Whether each of the eight cells around a platform cell holds a platform.
struct PlatformNeighbours {
  bool left = false, below = false, above = false, right = false;
  bool leftBelow = false, leftAbove = false, rightBelow = false, rightAbove = false;
};

// Number of pieces in each theme's list of platform pieces.
inline constexpr int kPlatformPieceCount = 32;

// The piece (0 to 31) that shows a platform cell with these neighbours: edges, corners and
// inner parts each have their own. Every combination finds one.
int ChoosePlatformPiece(const PlatformNeighbours& around);

// Whether the piece shows an open top (a surface a mecha walks on).
bool PieceHasOpenTop(int piece);

}  // namespace game
