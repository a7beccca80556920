#include "backend/handlers/MatchMaker.hpp"

#include <algorithm>
#include <limits>
#include <utility>

#include "backend/handlers/Raids.hpp"
#include "backend/util/Crypto.hpp"

namespace backend {
namespace {

std::int64_t StepsToReach(std::int64_t gap, std::int64_t step) {
  return (gap + step - 1) / step;
}

// A player find-match may pick for this player, by the requested rank points.
std::string PickOpponent(RequestContext& context, const Json& request) {
  // Rank points are 32-bit; clamping keeps the widening arithmetic far from overflow.
  const auto clampPoints = [](std::int64_t v) { return std::clamp<std::int64_t>(v, -kMaxInt - 1, kMaxInt); };
  std::int64_t low = clampPoints(NumberAttribute(request, "rankMin"));
  std::int64_t high = clampPoints(NumberAttribute(request, "rankMax"));
  if (low > high) std::swap(low, high);
  MatchQuery query{context.playerId, low, high, std::nullopt};

  if (context.store.CountMatches(query) == 0) {
    const std::int64_t step = std::max(1, context.settings.findMatchWidenStep);
    const std::optional<std::int64_t> below = context.store.NearestPointsBelow(context.playerId, low);
    const std::optional<std::int64_t> above = context.store.NearestPointsAbove(context.playerId, high);
    if (!below && !above) throw BackendError(errors::kNoMatch, "there is no other player to raid");
    std::int64_t steps = std::numeric_limits<std::int64_t>::max();
    if (below) steps = std::min(steps, StepsToReach(low - *below, step));
    if (above) steps = std::min(steps, StepsToReach(*above - high, step));
    query.minPoints = low - steps * step;
    query.maxPoints = high + steps * step;
  }

  MatchQuery offline = query;
  offline.activeBefore = context.now - MatchMaker::kOnlineSeconds;
  std::int64_t count = context.store.CountMatches(offline);
  if (count == 0) {
    offline = query;
    count = context.store.CountMatches(offline);
  }
  if (count == 0) throw BackendError(errors::kNoMatch, "there is no other player to raid");
  const std::int64_t pick = static_cast<std::int64_t>(crypto::RandomIndex(static_cast<std::uint64_t>(count)));
  const std::optional<std::string> opponent = context.store.MatchAt(offline, pick);
  if (!opponent) throw BackendError(errors::kNoMatch, "the opponent's record could not be read");
  return *opponent;
}

}  // namespace

Json MatchMaker::FindMatch(RequestContext& context, const Json& request) {
  // The search reads every eligible player: a run again to start the raid where writes go takes the one
  // picked before (a player does not stop being a fair pick in a moment) instead of searching again there,
  // where every other write would wait for it.
  std::string opponent;
  if (context.carried && context.carried->contains("opponent")) {
    opponent = (*context.carried)["opponent"].get<std::string>();
  } else {
    opponent = PickOpponent(context, request);
    if (context.carried) (*context.carried)["opponent"] = opponent;
  }
  std::optional<Json> record = LoadDocument(context, opponent, "user");
  if (!record) throw BackendError(errors::kNoMatch, "the opponent's record could not be read");
  if (!Raids::Start(context, opponent, *record))
    throw BackendError(errors::kForbidden, "too many raids were started within the hour");
  return Json{{"DataUserQuery", std::move(*record)}};
}

Json MatchMaker::CheckOnline(RequestContext& context, const Json& request) {
  const std::string playerId = NamedPlayer(context, request, "IDPLAYER");
  std::optional<PlayerRow> player = context.store.FindPlayer(playerId);
  if (!player) throw BackendError(errors::kNotFound, "there is no such player");
  return Json{{"CHECK_ONLINE", context.now - player->lastActive <= kOnlineSeconds ? 1 : 0}};
}

}  // namespace backend
