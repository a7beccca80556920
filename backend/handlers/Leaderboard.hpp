#pragma once
#include "backend/handlers/RequestContext.hpp"

namespace backend {

// The leaderboard "HIGHSCORE_LEADERBOARD": one entry per player, the points of his stored user record when
// he last submitted, with his avatar.
class Leaderboard {
 public:
  static constexpr const char* kShortCode = "HIGHSCORE_LEADERBOARD";
  static constexpr int kMaxEntries = 100;

  // "SUBMIT_SCORE" with "SCORE" (ignored: the points come from the stored record) and "URL_IMAGE".
  static Json SubmitScore(RequestContext& context, const Json& request);
  // "GET_RANK_LEADERBOARD": {"MyRank": the own place, or the entry count + 1 without an entry}.
  static Json MyRank(RequestContext& context, const Json& request);
  // "GET_IMAGES" with "LIST_USERID" ("id/id/.../"): {"ListUrlImageUser": avatars in that order, "" for none}.
  static Json Images(RequestContext& context, const Json& request);
  // The leaderboard data request {"leaderboardShortCode","entryCount"} ->
  // {"leaderboardShortCode","data":[{"rank","userName","userId","SCORE","URL_IMAGE"}...]}.
  static Json Entries(RequestContext& context, const Json& request);
};

}  // namespace backend
