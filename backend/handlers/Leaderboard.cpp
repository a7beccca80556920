/*
 * Keeps one score entry per player and answers questions about rank, avatars and the top places.
 * SubmitScore takes the points from the stored user record, so a client changes its score by
 * saving that record first and submitting afterwards. The other methods only read the entries.
 */
#include "backend/handlers/Leaderboard.hpp"

#include <algorithm>
#include <cctype>

#include "backend/handlers/Accounts.hpp"
#include "backend/handlers/UserDocument.hpp"

namespace backend {
namespace {

constexpr std::size_t kMaxImageIds = 200;

}  // namespace

Json Leaderboard::SubmitScore(RequestContext& context, const Json& request) {
  OptionalText(request, "SCORE");
  const std::string image = OptionalText(request, "URL_IMAGE");
  if (image.size() > context.settings.maxAvatarBytes)
    throw BackendError(errors::kTooLarge, "the avatar is larger than " +
                                              std::to_string(context.settings.maxAvatarBytes) + " bytes");
  std::optional<Json> record = LoadDocument(context, context.playerId, "user");
  // A player without a readable user record still gets an entry, with 0 points.
  const std::int64_t points = record ? UserDocument::Int(*record, "userPoint") : 0;
  context.store.PutScore(context.playerId, points, Accounts::NameOf(context, context.playerId), image);
  return Json::object();
}

Json Leaderboard::MyRank(RequestContext& context, const Json&) {
  // The place is one more than the number of entries ahead: 3 ahead gives 4. A player without an
  // entry ranks behind everyone, so 10 entries give 11.
  const std::int64_t rank = context.store.FindScore(context.playerId)
                                ? context.store.ScoresAhead(context.playerId) + 1
                                : context.store.ScoreCount() + 1;
  return Json{{"MyRank", rank}};
}

Json Leaderboard::Images(RequestContext& context, const Json& request) {
  const std::string& list = TextAttribute(request, "LIST_USERID");
  Json images = Json::array();
  std::size_t start = 0;
  // Cuts the list at slashes and skips empty pieces: "a/b//c/" yields a, b and c, and the closing
  // slash adds nothing.
  while (start < list.size()) {
    std::size_t end = list.find('/', start);
    if (end == std::string::npos) end = list.size();
    const std::string text = list.substr(start, end - start);
    start = end + 1;
    if (text.empty()) continue;
    // Tested before adding, so 200 ids pass and the next one is refused. Empty pieces do not
    // count.
    if (images.size() == kMaxImageIds) throw BackendError(errors::kTooLarge, "too many user ids");
    std::optional<ScoreRow> entry;
    if (std::optional<std::string> id = ParsePlayerId(text)) {
      entry = context.store.FindScore(*id);
    } else {
      context.log(LogLevel::Warning, "GET_IMAGES: an entry of LIST_USERID is not a player id");
    }
    // Bad and unknown ids also take a place, as empty text, because the client can match avatars
    // to ids only by position.
    images.push_back(entry ? entry->image : std::string());
  }
  return Json{{"ListUrlImageUser", std::move(images)}};
}

Json Leaderboard::Entries(RequestContext& context, const Json& request) {
  const std::string& code = TextAttribute(request, "leaderboardShortCode");
  if (code != kShortCode) throw BackendError(errors::kNotFound, "there is no leaderboard \"" + code + "\"");
  std::int64_t count = kMaxEntries;
  // Out-of-range counts are adjusted, not refused: 0 becomes 1 and 500 becomes 100.
  if (request.contains("entryCount"))
    count = std::clamp<std::int64_t>(NumberAttribute(request, "entryCount"), 1, kMaxEntries);
  Json data = Json::array();
  // Ranks follow the order of the rows from the store, so equal scores get successive numbers.
  int rank = 0;
  for (const ScoreRow& row : context.store.TopScores(static_cast<int>(count)))
    data.push_back({{"rank", ++rank},
                    {"userName", row.name},
                    {"userId", row.playerId},
                    {"SCORE", row.score},
                    {"URL_IMAGE", row.image}});
  return Json{{"leaderboardShortCode", code}, {"data", std::move(data)}};
}

}  // namespace backend
