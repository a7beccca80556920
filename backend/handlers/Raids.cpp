/*
 * Keeps one raid per attacker as a stored row whose JSON state holds the defender's starting
 * numbers, the changes applied so far, the reward and two one-time flags. Start writes that row
 * and a ledger entry. WriteBack, AddAttackRecord and SendPush load the row through Require, which
 * refuses a wrong defender or a raid that is too old, and store it again through Keep when their
 * work is done. The ledger outlives the row, so the limits per hour, window and day still hold
 * after a new raid has replaced an old one.
 */
#include "backend/handlers/Raids.hpp"

#include <algorithm>
#include <array>

#include "backend/handlers/Accounts.hpp"
#include "backend/handlers/Documents.hpp"
#include "backend/handlers/Outbox.hpp"
#include "backend/handlers/UserDocument.hpp"

namespace backend {
namespace {

// Rules of the game's raid bookkeeping.
constexpr std::int64_t kMaxWinStreak = 50;
constexpr std::int64_t kWinPointsBase = 15;      // a win is worth the streak plus this
constexpr std::int64_t kDefencePointsBase = 12;  // a defence gains this plus the raider's streak
constexpr int kRevengeListSize = 50;
constexpr std::int64_t kHourSeconds = 3600;
constexpr std::int64_t kDaySeconds = 24 * kHourSeconds;

// SendPush compares this text and the titles byte for byte with what the client sends, so changing
// a letter here makes it refuse clients that send the old wording.
constexpr const char* kPushBody = "Your base had been attacked, time to fight back";
constexpr std::array<std::string_view, 2> kPushTitles = {"Successful Defense.", "Fail Defenses."};

// The total change one raid may make to a member, both ends included, measured from the baseline.
// Members marked as currency can only go down, the others only up.
struct Bound {
  const char* field;
  std::int64_t lowest;
  std::int64_t highest;
  bool currency;
};

// How far a raid may move each member of the defender's record from where it stood when the raid began.
constexpr std::size_t kBoundCount = 6;

// The order matters, because WriteBack reads entries 1 and 2 as the two defence counters. With a
// reward of 300 golds and a cap of 50, Coins may change by -350 to 0; userPoint may gain at most
// 12 + 50 = 62. Start calls this with an empty reward, as it needs just the field names.
std::array<Bound, kBoundCount> Bounds(const Json& reward, const Currencies& cap) {
  const auto most = [&](const char* key, int extra) { return -(reward.value(key, std::int64_t{0}) + extra); };
  return {{
      {"userPoint", 0, kDefencePointsBase + kMaxWinStreak, false},
      {"successfulDefenses", 0, 1, false},
      {"failDefenses", 0, 1, false},
      {"Coins", most("golds", cap.golds), 0, true},
      {"Gems", most("gems", cap.gems), 0, true},
      {"NanoChips", most("nanoChips", cap.nanoChips), 0, true},
  }};
}

// The stored row beside its parsed state. Changes go into state; row.state stays the old text
// until Keep writes it out again.
struct ActiveRaid {
  RaidRow row;
  Json state;
};

// A raid that is missing, aimed at someone else or too old gets the same answer. The window
// includes its last second: a raid begun exactly raidWindowSeconds ago still counts.
ActiveRaid Require(RequestContext& context, const std::string& defender) {
  std::optional<RaidRow> row = context.store.GetRaid(context.playerId);
  if (!row || row->defender != defender || context.now - row->startedAt > context.settings.raidWindowSeconds)
    throw BackendError(errors::kForbidden, "there is no raid on that player");
  // With exceptions turned off, broken text parses to a discarded value, which is not an object
  // and is refused by the next check.
  Json state = Json::parse(row->state, nullptr, false);
  if (!state.is_object()) throw BackendError(errors::kForbidden, "the raid on that player cannot be read");
  return {std::move(*row), std::move(state)};
}

// Call this after the last change to state, or the applied amounts and flags are lost. The start
// time is stored back unchanged, so using a raid does not lengthen its window.
void Keep(RequestContext& context, ActiveRaid& raid) {
  raid.row.state = raid.state.dump();
  context.store.PutRaid(raid.row);
}

std::int64_t Clamp(std::int64_t value, std::int64_t lowest, std::int64_t highest) {
  return std::min(std::max(value, lowest), highest);
}

// An integer member of the attack record; missing counts 0, anything but a whole number is refused.
std::int64_t RecordNumber(const Json& record, const char* key) {
  auto it = record.find(key);
  if (it == record.end() || it->is_null()) return 0;
  // A fraction is refused even when it is whole in value: 5.0 is parsed as a floating-point
  // number.
  if (!it->is_number_integer())
    throw BackendError(errors::kBadRequest,
                       std::string("attack record member \"") + key + "\" must be a whole number");
  return it->get<std::int64_t>();
}

// The ledger's amount for a bounded member, or null for the defence counters, which it does not keep.
std::int64_t RaidTaken::*LedgerMember(std::string_view field) {
  // The ledger uses other names than the user record: Coins are counted there as golds.
  if (field == "Coins") return &RaidTaken::golds;
  if (field == "Gems") return &RaidTaken::gems;
  if (field == "NanoChips") return &RaidTaken::nanoChips;
  if (field == "userPoint") return &RaidTaken::points;
  return nullptr;
}

// Whether the defender is in the loader's revenge list: he raided the loader, so the loader may raid back.
bool RaidedBy(RequestContext& context, const std::string& raider) {
  // Reads the loader's own list, which AddAttackRecord trims to kRevengeListSize entries. Entries
  // that cannot be parsed are passed over.
  for (const std::string& text : context.store.AttackRecords(context.playerId)) {
    const Json record = Json::parse(text, nullptr, false);
    if (record.is_object() && record.value("idAttack", std::string()) == raider) return true;
  }
  return false;
}

}  // namespace

// The tally is taken before the new entry is added: with a limit of 10, the tenth raid passes with
// 9 counted and the eleventh is refused. A refusal leaves the raider's earlier raid as it was.
bool Raids::Start(RequestContext& context, const std::string& defender, const Json& defenderRecord) {
  const RaidRules& rules = context.settings.raidRules;
  const RaidTally lastHour = context.store.TallyRaids(context.playerId, "", context.now - kHourSeconds);
  if (lastHour.starts >= rules.raidStartsPerHour) {
    context.log(LogLevel::Warning, "player " + context.playerId + " has started " +
                                       std::to_string(lastHour.starts) + " raids within the hour");
    return false;
  }
  // WriteBack sums losses over the raid window and over a day, so entries must stay for the longer
  // of the two. Deleting them sooner would forget losses that still count.
  context.store.DeleteRaidEntriesBefore(context.now - std::max(kDaySeconds, context.settings.raidWindowSeconds));
  // Marked as a start and without amounts, so it counts toward the hourly limit and adds nothing
  // to the losses.
  context.store.AddRaidEntry({context.playerId, defender, context.now, true, {}});

  // WriteBack measures the raider's changes from these numbers, so what the defender earns or
  // spends in the meantime is not taken for the raid's doing.
  Json baseline = Json::object();
  for (const Bound& bound : Bounds(Json::object(), {}))
    baseline[bound.field] = UserDocument::Int(defenderRecord, bound.field);
  // The reward is fixed now, from the defender's points at the start, so later changes to them do
  // not move the raid's bounds. The clamp keeps a stored number outside the 32-bit range from
  // being altered by the cast to int.
  const Currencies reward = rules.RewardAt(
      static_cast<int>(Clamp(UserDocument::Int(defenderRecord, "userPoint"), -kMaxInt - 1, kMaxInt)));
  // A member absent from applied reads as 0, so the first write-back has its whole change still to
  // apply.
  Json state = {{"baseline", baseline},
                {"applied", Json::object()},
                {"reward", {{"golds", reward.golds}, {"gems", reward.gems}, {"nanoChips", reward.nanoChips}}},
                {"attackRecorded", false},
                {"pushSent", false}};
  // Replaces any earlier raid of this player, even one on the same defender, so the applied
  // amounts and both flags start afresh.
  context.store.PutRaid({context.playerId, defender, context.now, state.dump()});
  return true;
}

// Start's answer is not passed on: past the hourly limit no raid begins and the caller is not
// told.
void Raids::StartOnLoad(RequestContext& context, const std::string& defender, const Json& defenderRecord) {
  if (defender == context.settings.tutorialOpponentId || RaidedBy(context, defender))
    Start(context, defender, defenderRecord);
}

// Works in two passes. The first checks each change against the baseline and throws before
// anything is written; the second adds what is still due to the stored record. If a first write
// took 100 Coins in full, sending the same record again gives a step of 0.
Json Raids::WriteBack(RequestContext& context, const std::string& defender, const Json& submitted) {
  ActiveRaid raid = Require(context, defender);
  UserDocument::Check(submitted, defender);
  std::optional<Json> stored = LoadDocument(context, defender, "user");
  if (!stored) throw BackendError(errors::kNotFound, "the defender has no user record");
  const Json& baseline = raid.state["baseline"];
  // A reference into raid.state, so what the second pass adds here is what Keep stores.
  Json& applied = raid.state["applied"];
  const auto bounds = Bounds(raid.state["reward"], context.settings.raidRules.pickupCap);

  std::array<std::int64_t, kBoundCount> change{};
  for (std::size_t i = 0; i < bounds.size(); ++i) {
    const Bound& bound = bounds[i];
    const std::int64_t before = baseline.value(bound.field, std::int64_t{0});
    // A member the client leaves out counts as unchanged. Read as 0, it would look like the loss
    // of the whole balance.
    const std::int64_t after =
        submitted.contains(bound.field) ? UserDocument::Int(submitted, bound.field) : before;
    change[i] = after - before;
    // A currency must also end at 0 or more: from a baseline of 100 a loss of 101 is refused, even
    // where the bound would allow 350.
    if (change[i] < bound.lowest || change[i] > bound.highest || (bound.currency && after < 0))
      throw BackendError(errors::kForbidden, std::string("a raid cannot change the defender's ") +
                                                 bound.field + " by " + std::to_string(change[i]));
  }
  // Entries 1 and 2 are successfulDefenses and failDefenses, in the order Bounds lists them.
  if (change[1] > 0 && change[2] > 0)
    throw BackendError(errors::kForbidden, "a raid ends in one defence, not two");

  // Across raids the defender loses at most one raid's bounds to this raider per raid window, and the
  // day's bound to all raiders together; what lies beyond them is not taken.
  const RaidTally byRaider = context.store.TallyRaids(context.playerId, defender,
                                                      context.now - context.settings.raidWindowSeconds);
  const RaidTally byAll = context.store.TallyRaids("", defender, context.now - kDaySeconds);
  const std::int64_t raidsPerDay = context.settings.raidRules.defenderRaidsPerDay;

  // Applied on top of the record as it is now, so what the defender did meanwhile stays; each write carries
  // the raid's whole change so far, and only the part not yet applied is added.
  RaidTaken taken;
  for (std::size_t i = 0; i < bounds.size(); ++i) {
    const Bound& bound = bounds[i];
    const auto member = LedgerMember(bound.field);
    // A loss runs down for currencies and up for points.
    const std::int64_t sign = bound.currency ? -1 : 1;
    // change is the raid's total so far. With a change of -350 and -300 applied before, the step
    // is -50.
    std::int64_t step = change[i] - applied.value(bound.field, std::int64_t{0});
    // Only further losses are limited. A step the other way gives back part of what this raid
    // applied earlier, and passes whole.
    if (member && sign * step > 0) {
      const std::int64_t oneRaid = bound.currency ? -bound.lowest : bound.highest;
      // With 350 for one raid, 100 already taken by this raider, 3 raids a day and 900 taken by
      // all, left is min(250, 150) = 150, so a wanted loss of 200 becomes a step of -150.
      const std::int64_t left =
          std::min(oneRaid - byRaider.taken.*member, raidsPerDay * oneRaid - byAll.taken.*member);
      // left can be negative when earlier raids had wider bounds. Without the 0 the step would
      // change its sign and hand currency back.
      step = sign * std::min(sign * step, std::max<std::int64_t>(left, 0));
    }
    const std::int64_t current = UserDocument::Int(*stored, bound.field);
    // The defender may have spent since the raid began: with 40 Coins left and a step of -50 the
    // result is 0, not -10.
    const std::int64_t after = Clamp(current + step, 0, kMaxInt);
    (*stored)[bound.field] = after;
    // Counts what really changed, not the step asked for: -40 in that case, so the other 10 stay
    // due for a later write.
    applied[bound.field] = applied.value(bound.field, std::int64_t{0}) + (after - current);
    // Losses are positive in the ledger. Giving something back makes a negative entry, which
    // lowers the tallies again.
    if (member) taken.*member = sign * (after - current);
  }
  // The record, the ledger entry and the raid state must be written in the same transaction.
  // Without the state a repeated write would be applied again; without the entry the loss would
  // escape the tallies.
  Documents::Put(context, defender, "user", *stored);
  context.store.AddRaidEntry({context.playerId, defender, context.now, false, taken});
  Keep(context, raid);
  return Json::object();
}

Json Raids::AddAttackRecord(RequestContext& context, const Json& request) {
  const std::string defender = NamedPlayer(context, request, "IDPLAYER");
  ActiveRaid raid = Require(context, defender);
  if (raid.state.value("attackRecorded", false))
    throw BackendError(errors::kForbidden, "this raid has already been recorded");
  const Json& infor = ObjectAttribute(request, "INFOR");
  const Json& reward = raid.state["reward"];
  const Currencies& cap = context.settings.raidRules.pickupCap;
  // Amounts too high are cut rather than refused: with a reward of 300 and a cap of 50, a reported
  // 1000 is recorded as 350 and a negative one as 0. They describe the raid in the revenge list
  // and move no currency.
  const auto taken = [&](const char* key, const char* rewardKey, int extra) {
    return Clamp(RecordNumber(infor, key), 0, reward.value(rewardKey, std::int64_t{0}) + extra);
  };
  // Who raided comes from the session, never from the record.
  Json record = {
      {"idAttack", context.playerId},
      {"name", Accounts::NameOf(context, context.playerId)},
      {"goldLost", taken("goldLost", "golds", cap.golds)},
      {"gemsLost", taken("gemsLost", "gems", cap.gems)},
      {"chipsLost", taken("chipsLost", "nanoChips", cap.nanoChips)},
      {"pointLost", Clamp(RecordNumber(infor, "pointLost"), -(kDefencePointsBase + kMaxWinStreak),
                          kWinPointsBase + kMaxWinStreak)},
      {"rankPoint", Clamp(RecordNumber(infor, "rankPoint"), 0, kMaxInt)},
  };
  // A name with broken UTF-8 would make a plain dump throw; the replace handler puts a replacement
  // character in its place.
  context.store.AddAttackRecord(defender, record.dump(-1, ' ', false, Json::error_handler_t::replace),
                                kRevengeListSize);
  // Set in the same transaction as the record, so a refused or failed request does not use up the
  // raid's one record.
  raid.state["attackRecorded"] = true;
  Keep(context, raid);
  return Json::object();
}

Json Raids::AttackList(RequestContext& context, const Json& request) {
  if (!IsOwn(context, NamedPlayer(context, request, "IDPLAYER")))
    throw BackendError(errors::kForbidden, "a player reads only his own revenge list");
  Json list = Json::array();
  for (const std::string& text : context.store.AttackRecords(context.playerId)) {
    Json record = Json::parse(text, nullptr, false);
    if (record.is_object())
      list.push_back(std::move(record));
    else
      context.log(LogLevel::Error,
                  "an unreadable attack record of player " + context.playerId + " was skipped");
  }
  return Json{{"DataCurrentUser", {{"idPlayer", context.playerId}, {"listAttackPlayer", std::move(list)}}}};
}

Json Raids::SendPush(RequestContext& context, const Json& request) {
  const std::string defender = NamedPlayer(context, request, "idPlayer");
  const std::string& title = TextAttribute(request, "title");
  const std::string& body = TextAttribute(request, "body");
  ActiveRaid raid = Require(context, defender);
  if (raid.state.value("pushSent", false))
    throw BackendError(errors::kForbidden, "this raid's message was sent");
  if (std::find(kPushTitles.begin(), kPushTitles.end(), title) == kPushTitles.end() || body != kPushBody)
    throw BackendError(errors::kForbidden, "only the raid result messages can be sent");
  // Like any push service, only devices that registered for messages receive them.
  if (context.store.PushTokenCount(defender) > 0)
    Outbox::Deliver(context, defender,
                    {{"@type", "PushMessage"}, {"title", title}, {"body", body}, {"from", context.playerId}});
  // Set even when the defender has no registered device: the raid's one message is used up either
  // way.
  raid.state["pushSent"] = true;
  Keep(context, raid);
  return Json::object();
}

}  // namespace backend
