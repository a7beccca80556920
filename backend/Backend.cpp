/*
 * Turns one JSON request text into one JSON reply text. Handle checks size and nesting before
 * parsing, finds the row of kRequests for the "@type", waits for the session's turn and runs the
 * handler inside a store transaction. Game events take a second step: LogEvent looks up the
 * "eventKey" in the load, save and event tables. A refusal travels as a BackendError up to Handle,
 * which turns it into an error reply. SeedPlayer uses the same store and document code directly,
 * with no request or session.
 */
#include "backend/Backend.hpp"

#include <algorithm>
#include <cctype>

#include <chrono>
#include <cstdio>
#include <limits>
#include <optional>
#include <string_view>

#include "backend/IdentityToken.hpp"
#include "backend/handlers/Accounts.hpp"
#include "backend/handlers/Documents.hpp"
#include "backend/handlers/Leaderboard.hpp"
#include "backend/handlers/MatchMaker.hpp"
#include "backend/handlers/Outbox.hpp"
#include "backend/handlers/Raids.hpp"
#include "backend/handlers/RequestContext.hpp"
#include "backend/handlers/UserDocument.hpp"
#include "backend/util/ArrivalQueue.hpp"
#include "backend/util/Crypto.hpp"
#include "backend/util/DateTimeText.hpp"
#include "backend/util/JsonDepth.hpp"

namespace backend {
namespace {

using Handler = Json (*)(RequestContext&, const Json&);

struct Route {
  std::string_view name;
  Handler handler;
  bool writes = false;  // every time it is served, not only now and then
};

// The document loads and saves among the server events, by "eventKey".
struct LoadEvent {
  std::string_view name;
  DocumentLoad load;
};
// EventWrites does not search this table, so a load event counts as one that does not always
// write.
constexpr LoadEvent kLoads[] = {
    {"LOAD_DATA_PUBLIC_USER", {"user", "DataCurrentUser", "DataOtherUser", true}},
    {"LOAD_DATA_PUBLIC_LISTPLAYER", {"listPlayer", "DataListPlayer", "DataListPlayer", false}},
    {"LOAD_DATA_PUBLIC_MAP", {"map", "DataCurrentMap", "DataOtherMap", true}},
    {"LOAD_DATA_PUBLIC_GACHA", {"gacha", "DataCurrentGacha", "DataCurrentGacha", false}},
    {"LOAD_DATA_PUBLIC_CAMEPANGEA", {"camepangea", "DataCamepangea", "DataCamepangea", false}},
};

struct SaveEvent {
  std::string_view name;
  const char* document;
};
// A row here is enough for an event to count as writing, so there is no flag. The "user" document
// is absent because its save has its own handler among kEvents.
constexpr SaveEvent kSaves[] = {
    {"SAVE_DATA_PUBLIC_LISTPLAYER", "listPlayer"},
    {"SAVE_DATA_PUBLIC_MAP", "map"},
    {"SAVE_DATA_PUBLIC_GACHA", "gacha"},
    {"SAVE_DATA_PUBLIC_CAMEPANGEA", "camepangea"},
};

// The other server events.
constexpr Route kEvents[] = {
    {"GET_TIME_SERVER",
     [](RequestContext& c, const Json&) {
       return Json{{"Time", FormatDateTimeText(c.now)}};
     }},
    {"CHECK_FIRST_LOGIN", &Documents::CheckFirstLogin},
    {"SAVE_DATA_PUBLIC_USER", &Documents::SaveUser, true},
    {"SAVE_FIRST_RECORDS", &Documents::SaveFirstRecords, true},
    {"UPDATE_DATA_USER", &Documents::UpdateField, true},
    {"SET_LIST_ATTACK_PLAYER", &Raids::AddAttackRecord, true},
    {"GET_LIST_ATTACK_PLAYER", &Raids::AttackList},
    {"QUERY_FINDMATCH", &MatchMaker::FindMatch},
    {"CHECK_ONLINE", &MatchMaker::CheckOnline},
    {"SUBMIT_SCORE", &Leaderboard::SubmitScore, true},
    {"GET_RANK_LEADERBOARD", &Leaderboard::MyRank},
    {"GET_IMAGES", &Leaderboard::Images},
    {"CHANGE_DISPLAY_NAME", &Accounts::ChangeDisplayName, true},
    {"FCM_SEND_MESSENGER", &Raids::SendPush},
};

// A name from the request as it goes into a log line or an error message: a long one is cut.
std::string Shown(const std::string& name) {
  // The limit counts bytes: a name of 64 stays whole, one of 65 becomes 64 bytes and three dots.
  // The cut can split a UTF-8 character, which ErrorReply tolerates by replacing invalid bytes.
  constexpr std::size_t kMostShown = 64;
  return name.size() <= kMostShown ? name : name.substr(0, kMostShown) + "...";
}

// Whether a "LogEventRequest" is one that always writes.
bool EventWrites(const Json& request) {
  // This runs before the transaction opens, to choose its kind. A missing key, a key that is not
  // text and an unknown name all give false here, and LogEvent then deals with the key itself.
  auto key = request.find("eventKey");
  if (key == request.end() || !key->is_string()) return false;
  const std::string& name = key->get_ref<const std::string&>();
  for (const SaveEvent& event : kSaves)
    if (event.name == name) return true;
  for (const Route& route : kEvents)
    if (route.name == name) return route.writes;
  return false;
}

// A "LogEventRequest": the event's reply goes under "scriptData".
Json LogEvent(RequestContext& context, const Json& request) {
  // No name occurs in two of the tables, so the order of the searches does not affect which
  // handler runs. A new event must keep its name unique, or the earlier table hides the later one.
  const std::string& key = TextAttribute(request, "eventKey");
  for (const LoadEvent& event : kLoads)
    if (event.name == key) return Json{{"scriptData", Documents::Load(context, request, event.load)}};
  for (const SaveEvent& event : kSaves)
    if (event.name == key) return Json{{"scriptData", Documents::Save(context, request, event.document)}};
  for (const Route& route : kEvents)
    if (route.name == key) return Json{{"scriptData", route.handler(context, request)}};
  throw BackendError(errors::kUnknownRequest, "unknown event \"" + Shown(key) + "\"");
}

// Requests by "@type"; the sign-in requests are the only ones that need no session.
struct RequestKind {
  std::string_view type;
  bool needsSession;
  Handler handler;
  // Whether serving it always writes; one that is refused now and then (a connect with a bad token) is
  // better tried where reads run, so a refusal never holds up the writes.
  bool (*writes)(const Json& request);
};

// Always and Never share the signature of EventWrites, so Handle can ask any row of kRequests the
// same question without knowing which kinds depend on the request's content.
bool Always(const Json&) {
  return true;
}
bool Never(const Json&) {
  return false;
}

// Each row's last member decides between TransactWrites and Transact. The two connect rows adapt
// one shared handler: they differ in the provider and in the member name passed to it. Their
// lambdas capture nothing, which is what lets them convert to the plain Handler pointer.
constexpr RequestKind kRequests[] = {
    {"LogEventRequest", true, &LogEvent, &EventWrites},
    {"DeviceAuthenticationRequest", false, &Accounts::DeviceAuthentication, &Always},
    {"FacebookConnectRequest", false,
     [](RequestContext& c, const Json& r) {
       return Accounts::Connect(c, r, kProviderFacebook, "accessToken");
     },
     &Never},
    {"GooglePlusConnectRequest", false,
     [](RequestContext& c, const Json& r) { return Accounts::Connect(c, r, kProviderGoogle, "code"); },
     &Never},
    {"PushRegistrationRequest", true, &Accounts::PushRegistration, &Always},
    {"LeaderboardDataRequest", true, &Leaderboard::Entries, &Never},
    {"ServerMessagesRequest", true, &Outbox::ServerMessages, &Never},
    {"UploadFileRequest", true, &Outbox::UploadFile, &Always},
    {"DownloadFileRequest", true, &Outbox::DownloadFile, &Never},
};

std::string ErrorReply(const char* code, const std::string& message) {
  // The message can quote text from the request. With the default strict handler, dump would throw
  // on invalid UTF-8, and since this is called from Handle's catch blocks the exception would
  // leave Handle.
  return Json{{"error", {{"error", code}, {"message", message}}}}.dump(-1, ' ', false,
                                                                       Json::error_handler_t::replace);
}

// Whole numbers beyond 64 bits with a sign would wrap when read; the depth is already bounded here.
bool NumbersInRange(const Json& value) {
  // The parser keeps non-negative integers as unsigned, so those are the ones that can exceed the
  // signed range: 9223372036854775807 passes, 9223372036854775808 does not. Negative integers are
  // already stored as signed.
  if (value.is_number_unsigned())
    return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  if (value.is_structured())
    for (const Json& member : value)
      if (!NumbersInRange(member)) return false;
  return true;
}

std::int64_t SystemNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

Backend::Backend(std::unique_ptr<Store> store, Settings settings)
    : store(std::move(store)), settings(std::move(settings)), arrivals(std::make_unique<ArrivalQueue>()) {
  // `this->` is needed here: the plain name is the constructor parameter, which has already been
  // moved from. Filling in the clock and the log now lets the other methods call both without
  // testing for empty.
  if (!this->settings.clock) this->settings.clock = &SystemNow;
  if (!this->settings.log)
    this->settings.log = [](LogLevel level, const std::string& text) {
      // One write per line, so lines of parallel requests do not interleave.
      if (level != LogLevel::Info)
        std::fprintf(stderr, "%s%s\n",
                     level == LogLevel::Error ? "backend error: " : "backend: ", text.c_str());
    };
  if (this->settings.identityKeys.empty())
    Log(LogLevel::Warning, "no identity key is trusted: Facebook and Google connects will be refused");
}

// Defined here, where ArrivalQueue is a complete type; the header only declares it, and unique_ptr
// cannot delete an incomplete type.
Backend::~Backend() = default;

void Backend::Log(LogLevel level, const std::string& text) const {
  settings.log(level, text);
}

std::string Backend::Handle(std::string_view sessionToken, std::string_view requestJson) {
  // The label for log lines. It starts with a general word so that a request refused before its
  // type is known still gets a readable line; later it becomes, for example, "LogEventRequest
  // SUBMIT_SCORE".
  std::string what = "request";
  try {
    if (requestJson.size() > settings.maxRequestBytes)
      throw BackendError(errors::kTooLarge,
                         "the request is larger than " + std::to_string(settings.maxRequestBytes) + " bytes");
    // This works on the raw text, ahead of the parser. NumbersInRange calls itself once per level,
    // so this limit also bounds its stack use.
    if (!NestingWithin(requestJson, settings.maxJsonDepth))
      throw BackendError(errors::kBadRequest,
                         "the request nests deeper than " + std::to_string(settings.maxJsonDepth) + " levels");
    // With exceptions turned off, malformed text gives a discarded value, which is not an object,
    // so the next check covers bad syntax as well as a top-level list or number.
    const Json request = Json::parse(requestJson, nullptr, false);
    if (!request.is_object()) throw BackendError(errors::kBadRequest, "the request is not a JSON object");
    if (!NumbersInRange(request)) throw BackendError(errors::kBadRequest, "a number in the request is out of range");
    const std::string& type = TextAttribute(request, "@type");
    what = type;
    if (auto key = request.find("eventKey"); key != request.end() && key->is_string())
      what.append(" ").append(key->get_ref<const std::string&>());
    what = Shown(what);
    const RequestKind* kind = nullptr;
    for (const RequestKind& candidate : kRequests)
      if (candidate.type == type) kind = &candidate;
    if (!kind) throw BackendError(errors::kUnknownRequest, "unknown request type \"" + Shown(type) + "\"");

    const std::string sessionHash = sessionToken.empty() ? std::string() : crypto::Sha256Hex(sessionToken);
    // Requests with the same token share a hash and so queue behind one another; without a token
    // no turn is taken. The turn is declared outside the transaction and lives until the try block
    // ends, so the session's next request waits until this one's transaction is over.
    std::optional<ArrivalQueue::Turn> turn;
    if (!sessionHash.empty()) turn.emplace(arrivals->Enter(sessionHash));

    Json reply;
    Json carried = Json::object();
    const auto serve = [&](StoreTransaction& transaction) {
      RequestContext context{
          transaction, settings, settings.log, settings.clock(), {}, sessionHash, std::string(sessionToken),
          &carried};
      // The session is checked inside the same transaction as the handler and before it, so a
      // failed check means the handler never runs.
      if (kind->needsSession) Accounts::Authenticate(context);
      reply = kind->handler(context, request);
    };
    if (kind->writes(request))
      store->TransactWrites(serve);
    else
      store->Transact(serve);
    // The transaction has returned by now. Replacing invalid UTF-8 instead of throwing avoids
    // reporting a failure for work that was already carried out.
    return reply.dump(-1, ' ', false, Json::error_handler_t::replace);
  } catch (const BackendError& refused) {
    // A request before any sign-in is how a client checks that the service is there: not worth a warning.
    const bool beforeSignIn = sessionToken.empty() && std::string_view(refused.code) == errors::kNotAuthenticated;
    Log(beforeSignIn ? LogLevel::Info : LogLevel::Warning,
        what + " refused (" + refused.code + "): " + refused.what());
    return ErrorReply(refused.code, refused.what());
  } catch (const std::exception& failure) {
    // The cause goes to the log alone; the client gets a fixed text, so internal details do not
    // reach it.
    Log(LogLevel::Error, what + " failed: " + failure.what());
    return ErrorReply(errors::kUnavailable, "the backend could not serve the request");
  }
}

void Backend::SeedPlayer(const std::string& playerId, const std::string& displayName,
                         std::string_view documentsJson) {
  // From here on the parsed form of the id is used, not the text passed in.
  const std::optional<std::string> parsed = ParsePlayerId(playerId);
  if (!parsed) throw std::runtime_error("seed: \"" + playerId + "\" is not a player id (24 hex digits)");
  const std::string& id = *parsed;
  const Json documents = Json::parse(documentsJson, nullptr, false);
  if (!documents.is_object())
    throw std::runtime_error("seed: the documents of " + id + " are not a JSON object");
  constexpr std::string_view kNames[] = {"user", "listPlayer", "map", "gacha", "camepangea"};
  // All names and types are checked before the transaction opens, so a bad entry stops the seeding
  // before anything is stored.
  for (auto it = documents.begin(); it != documents.end(); ++it)
    if (std::find(std::begin(kNames), std::end(kNames), it.key()) == std::end(kNames) ||
        !it.value().is_object())
      throw std::runtime_error("seed: \"" + it.key() + "\" of " + id + " is not a document object");
  try {
    store->Transact([&](StoreTransaction& transaction) {
      RequestContext context{transaction, settings, settings.log, settings.clock(), id, {}, {}};
      // A fixed account is never active, so find-match treats it as offline.
      if (transaction.CreatePlayer(id, 0) && !displayName.empty())
        transaction.SetDisplayName(id, displayName);
      for (auto it = documents.begin(); it != documents.end(); ++it) {
        if (transaction.GetDocument(id, it.key())) continue;
        if (it.key() == "user") UserDocument::Check(it.value(), id);
        Documents::Put(context, id, it.key(), it.value());
      }
    });
  } catch (const BackendError& refused) {
    // Translates the store and document code's own error type into the one the header promises to
    // callers.
    throw std::runtime_error("seed: " + std::string(refused.what()));
  }
}

}  // namespace backend
