/*
 * Shows the online leaderboard with the player's own place beside it, from two independent
 * requests. GetLeaderboard empties the list, hides the own place, starts GetYourRank and then asks
 * for the entries; their reply fills listDataRank, reloads the rows and reveals the own place.
 * GetYourRank writes the badge at once and the text when its own reply comes, in either order with
 * the other. The rows are drawn from listDataRank, so the list has to be reloaded whenever that
 * vector changes.
 */
#include "game/menu/ControllerRankScroll.hpp"

#include <memory>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Base64.hpp"
#include "engine/render/PngCodec.hpp"
#include "engine/services/Services.hpp"
#include "engine/services/backend/BackendClient.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/frame/Master.hpp"
#include "game/menu/ListViews.hpp"

namespace game {

using namespace ListViews;

namespace {
// The avatar of an entry, null when the text is not a Base64 PNG.
std::shared_ptr<const Texture2D> Avatar(const std::string& base64) {
  // An entry without a picture, with bad Base64 or with bytes that are no PNG ends as null, so one
  // broken avatar doesn't stop the other entries from being listed.
  if (base64.empty()) return nullptr;
  std::optional<std::vector<std::uint8_t>> bytes = Base64::Decode(base64);
  if (!bytes) return nullptr;
  std::optional<Texture2D> picture = PngCodec::Decode(*bytes);
  if (!picture) return nullptr;
  return std::make_shared<const Texture2D>(std::move(*picture));
}
}  // namespace

// Switches visibility alone; the badge and text can be filled while hidden, which lets GetYourRank
// finish before the leaderboard does.
void ControllerRankScroll::ShowOwnPlace(bool on) {
  if (Image* badge = imgRank.Get()) badge->gameObject().SetActive(on);
  if (Text* text = txtInfor.Get()) text->gameObject().SetActive(on);
}

void ControllerRankScroll::GetLeaderboard(int entryCount) {
  listDataRank.clear();
  Reload();  // no row may point into the emptied list
  ShowOwnPlace(false);
  SetActive(objLoadingCircle, true);
  GetYourRank();
  Services::Backend().LeaderboardData(
      kLeaderboard, entryCount, true,
      [self = Handle<ControllerRankScroll>(this)](bool ok, const std::vector<LeaderboardEntry>& entries) {
        ControllerRankScroll* controller = self.Get();
        if (!controller) return;
        if (!ok) {
          Log::Error("Error Retrieving Leaderboard Data...");
          return;
        }
        Log::Info("Found Leaderboard Data...");
        // Appending can move the vector's elements, so the reload waits until the last entry is
        // in.
        for (const LeaderboardEntry& entry : entries)
          controller->listDataRank.emplace_back(std::to_string(entry.rank), entry.userName, entry.SCORE,
                                                Avatar(entry.URL_IMAGE));
        controller->Reload();
        SetActive(controller->objLoadingCircle, false);
        controller->ShowOwnPlace(true);
      });
}

void ControllerRankScroll::GetYourRank() {
  DatabaseManager* db = Master::DataBase.Get();
  if (!db) return;
  // Points and league are taken once and carried into the reply, so the badge and the text
  // describe the same moment even if the player's points change meanwhile.
  const int points = db->userData.userPoint;
  const int league = db->GetRankPlayer(points);
  SetSprite(imgRank, Ranks(), league);
  db->GetMyRank([self = Handle<ControllerRankScroll>(this), points, league](int place) {
    ControllerRankScroll* controller = self.Get();
    const DatabaseManager* hub = Master::DataBase.Get();
    if (!controller || !hub) return;
    std::string text = league < static_cast<int>(hub->rankOfGame.size()) ? hub->rankOfGame[league].rankType : "";
    // Place 150 with 1234 points adds "St: 150" and "Vp:1234" under the league's name; place 100
    // is still within the 100 listed entries and adds "St: 100" alone.
    text += "\nSt: " + std::to_string(place);
    // The points show only for a place outside the listed entries.
    if (place > kEntryCount) text += "\nVp:" + std::to_string(points);
    SetText(controller->txtInfor, text);
  });
}

int ControllerRankScroll::GetNumberOfCells(RecyclingList&) { return static_cast<int>(listDataRank.size()); }

GameObject& ControllerRankScroll::CreateCellView(RecyclingList& l) {
  GameObject& row = Row(l, kRowHeight);
  CellViewRank& view = row.AddComponent<CellViewRank>();
  view.imgBackground = &RowImage(row, "imgBackground", {0, 0}, {900, kRowHeight - 6});
  view.txtIdx = &RowText(row, "txtIdx", {-380, 0}, {120, 36});
  view.imgAvatar = &RowImage(row, "imgAvatar", {-260, 0}, {80, 80});
  view.txtName = &RowText(row, "txtName", {-40, 0});
  view.imgRank = &RowImage(row, "imgRank", {200, 0}, {70, 70});
  view.txtPoint = &RowText(row, "txtPoint", {340, 0}, {180, 36});
  return row;
}

void ControllerRankScroll::SetCellView(RecyclingList&, GameObject& cell, int index) {
  CellViewRank* view = cell.GetComponent<CellViewRank>();
  if (!view || index < 0 || index >= static_cast<int>(listDataRank.size())) return;
  view->SetData(listDataRank[index]);
}

}  // namespace game
