/*
 * Fills one leaderboard row, reading place and score as numbers to choose its pictures.
 */
#include "game/menu/CellViewRank.hpp"

#include <charconv>

#include "engine/ui/Image.hpp"
#include "game/menu/ListViews.hpp"

namespace game {

using namespace ListViews;

namespace {
// The number a text starts with, 0 for none.
int Number(const std::string& text) {
  int value = 0;
  // A failed parse leaves value at 0, while "12x" gives 12.
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}
}  // namespace

void CellViewRank::SetData(const DataRank& rank) {
  const int place = Number(rank.idx);
  // Place 2 takes entry 1; an unreadable place becomes 0 and takes entry 3.
  SetSprite(imgBackground, sprContains, place >= 1 && place <= 3 ? place - 1 : 3);
  if (Image* avatar = imgAvatar.Get()) avatar->sprite = rank.sprImage ? kAvatarSprite : "";
  SetSprite(imgRank, Ranks(), LeagueOf(Number(rank.point)));
  SetText(txtIdx, "St:" + rank.idx);
  SetPlayerName(txtName, rank.name);
  SetText(txtPoint, "Vp:" + rank.point);
}

}  // namespace game
