#include "game/battle/PlatformPiece.hpp"

#include <array>

namespace game {

namespace {

// One rule per line, tried in order: 'P' platform, 'E' empty, ' ' either, for the neighbours
// left, below, above, right, left-below, left-above, right-below, right-above.
struct Rule {
  const char* pattern;
  int piece;
};

constexpr std::array<Rule, 30> kRules{{
    {"PEEP    ", 0},  {"EEEP    ", 1},  {"PEEE    ", 2},  {"EPEE    ", 3},  {"EPPE    ", 4},
    {"EEPE    ", 5},  {"PPEP    ", 6},  {"EPEP    ", 7},  {"PPEE    ", 8},  {"EPPP   E", 9},
    {"PPPE E  ", 10}, {"EPPP    ", 11}, {"PPPE    ", 12}, {"PEPP E E", 13}, {"PPPP E E", 14},
    {" EPE EP ", 15}, {"EEP P  E", 16}, {" P  EEP ", 17}, {" P  P EE", 18}, {"EEPPE  E", 19},
    {"PEPE EE ", 20}, {"PEPP   E", 21}, {"PEPP E  ", 22}, {"EEPP    ", 23}, {"PEPE    ", 24},
    {"PEPP    ", 25}, {"PPPP   E", 28}, {"PPPP E  ", 29}, {"PPPP    ", 30}, {"EEEE    ", 31},
}};

bool Matches(const char* pattern, const std::array<bool, 8>& cells) {
  for (int i = 0; i < 8; ++i) {
    if (pattern[i] == 'P' && !cells[i]) return false;
    if (pattern[i] == 'E' && cells[i]) return false;
  }
  return true;
}

}  // namespace

int ChoosePlatformPiece(const PlatformNeighbours& n) {
  const std::array<bool, 8> cells{n.left,     n.below,     n.above,      n.right,
                                  n.leftBelow, n.leftAbove, n.rightBelow, n.rightAbove};
  for (const Rule& rule : kRules)
    if (Matches(rule.pattern, cells)) return rule.piece;
  return 31;  // not reached: the four sides alone always match a rule
}

bool PieceHasOpenTop(int piece) {
  for (const Rule& rule : kRules)
    if (rule.piece == piece) return rule.pattern[2] == 'E';
  return false;
}

}  // namespace game
