#pragma once
#include <cstdint>

#include "backend/handlers/RequestContext.hpp"

namespace backend {

// Find-match and the online check.
class MatchMaker {
 public:
  // A player counts as online while his last request is at most this old.
  static constexpr std::int64_t kOnlineSeconds = 300;

  // "QUERY_FINDMATCH" with "rankMin", "rankMax": another player with a user and a map document whose rank
  // points lie in the window, picked at random among those not online when there are any. With nobody in
  // the window it widens step by step, so NO_MATCH means nobody at all can be raided. Starts a raid.
  static Json FindMatch(RequestContext& context, const Json& request);
  // "CHECK_ONLINE" with "IDPLAYER": {"CHECK_ONLINE": 1 or 0}.
  static Json CheckOnline(RequestContext& context, const Json& request);
};

}  // namespace backend
