/*
 * Keeps saves in arrival order, mirrors them to a file and sends them one at a time. Add stores a
 * save and calls Drain, which probes the connection and passes the first sendable save to Send. A
 * reply either ends in Done, which removes the save and lets Drain go on to the next, or in
 * Failed, which schedules a retry with a growing wait. The flags probing_ and inFlight_ keep a
 * second round from starting, and actions given to AfterSaves run when Drain finds nothing more to
 * send.
 */
#include "game/data/SaveQueue.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <utility>

#include "engine/core/Component.hpp"
#include "engine/core/JsonReading.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/services/PrivateFile.hpp"
#include "engine/services/Services.hpp"
#include "engine/services/WebClient.hpp"
#include "engine/services/backend/BackendClient.hpp"
#include "game/data/Json.hpp"
#include "game/frame/Master.hpp"

namespace game {

namespace {
using json::Json;

constexpr const char* kFileName = "pending_saves.json";
constexpr int kFileVersion = 1;
// The queue holds at most a few copies of each document; anything far larger is not ours.
constexpr std::size_t kMaxFileBytes = 64u << 20;

// Both Add and Load check against this list, so an event missing here is dropped when queued and
// skipped when read back.
constexpr std::array<std::string_view, 8> kSaveEvents = {
    "SAVE_DATA_PUBLIC_USER",       "UPDATE_DATA_USER",       "SAVE_DATA_PUBLIC_LISTPLAYER",
    "SAVE_DATA_PUBLIC_MAP",        "SAVE_DATA_PUBLIC_GACHA", "SAVE_DATA_PUBLIC_CAMEPANGEA",
    "SAVE_FIRST_RECORDS",          SaveQueue::kClaimReceipt};

bool IsSaveEvent(std::string_view code) {
  return std::find(kSaveEvents.begin(), kSaveEvents.end(), code) != kSaveEvents.end();
}

std::string Lower(std::string text) {
  // The cast matters: tolower is undefined for negative char values other than EOF.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Errors after which the same save can still land: the backend was not reached, did not answer
// in time, or the session is not signed in yet. Anything else is a refusal of the save itself.
bool Transient(const std::string& code) {
  const std::string c = Lower(code);
  return c == "unavailable" || c == "timeout" || c == "not_authenticated" || c == "malformed";
}

bool AttributesAreGood(const Json& attributes) {
  if (!attributes.is_object()) return false;
  // Build has a branch for just these three types, so fractions, booleans, arrays and nulls are
  // turned away here.
  for (const auto& [name, value] : attributes.items())
    if (!value.is_string() && !value.is_number_integer() && !value.is_object()) return false;
  return true;
}

// Texts the queue made itself, read back.
Json ParseOwn(const std::string& text) {
  // A text that does not parse comes back as a discarded value, which Add tests for.
  return JsonReading::ParseOrDiscard<Json>(text, kMaxFileBytes);
}

// A document the backend would refuse as too large: sending it would only drop it there.
std::string Oversized(const Json& attributes) {
  // Each document is measured on its own; texts and numbers are not counted, and the first one too
  // large is reported.
  for (const auto& [name, value] : attributes.items())
    if (value.is_object()) {
      const std::size_t bytes = json::Dump(value).size();
      if (bytes > json::MaxDocumentBytes())
        return Log::Concat(name, " is ", bytes, " bytes, at most ", json::MaxDocumentBytes());
    }
  return {};
}

// Relies on AttributesAreGood having passed: whatever is neither text nor integer is sent as a
// document.
LogEventRequest Build(const PendingSave& save, const Json& attributes) {
  LogEventRequest request(save.shortCode);
  for (const auto& [name, value] : attributes.items()) {
    if (value.is_string())
      request.SetEventAttribute(name, value.get<std::string>());
    else if (value.is_number_integer())
      request.SetEventAttribute(name, value.get<std::int64_t>());
    else
      request.SetEventAttributeJson(name, json::Dump(value));
  }
  return request;
}

// The pointer leads into object and is valid only while that stays unchanged.
const Json* Member(const Json& object, const char* name) {
  if (!object.is_object()) return nullptr;
  auto found = object.find(name);
  return found == object.end() ? nullptr : &*found;
}

bool Alive(const std::weak_ptr<LifeToken>& life) {
  auto token = life.lock();
  return token && token->alive;
}
}  // namespace

SaveQueue::SaveQueue(Behaviour& host) : host_(host) {}

std::filesystem::path SaveQueue::DefaultPath() {
  return Paths::UserDataDir() / kFileName;
}

const std::vector<PendingSave>& SaveQueue::pending() {
  EnsureLoaded();
  return saves_;
}

void SaveQueue::EnsureLoaded() {
  if (loaded_) return;
  // Set before loading, so an unreadable file is tried once and not again at each call.
  loaded_ = true;
  if (path_.empty()) path_ = DefaultPath();
  Load();
}

void SaveQueue::Load() {
  std::error_code ec;
  if (!std::filesystem::exists(path_, ec)) return;
  std::optional<std::string> text;
  // On error file_size returns the largest possible value, which fails this test, so the file is
  // then not read.
  if (std::filesystem::file_size(path_, ec) <= kMaxFileBytes) text = PrivateFile::Read(path_);
  Json file;
  std::string why = text ? JsonReading::Parse(*text, kMaxFileBytes, file) : "it cannot be opened";
  if (why.empty() && (!file.is_object() || !file["saves"].is_array())) why = "not a list of saves";
  if (!why.empty()) {
    Log::Error("saves: the file of waiting saves cannot be read (", why, ")");
    Paths::KeepAside(path_);
    return;
  }
  for (const Json& entry : file["saves"]) {
    const Json* key = Member(entry, "key");
    const Json* owner = Member(entry, "owner");
    const Json* code = Member(entry, "shortCode");
    const Json* attributes = Member(entry, "attributes");
    // Types are tested before get, which throws on a mismatch. A bad entry costs only itself; the
    // rest of the file still loads.
    if (!key || !key->is_string() || !owner || !owner->is_string() || !code || !code->is_string() ||
        !IsSaveEvent(code->get<std::string>()) || !attributes || !AttributesAreGood(*attributes)) {
      Log::Error("saves: a waiting save in the file is not one and is left out: ",
                 json::Dump(entry).substr(0, 120));
      continue;
    }
    // Ids are not stored. Numbering in file order puts these saves ahead of those added later in
    // this run.
    saves_.push_back({key->get<std::string>(), owner->get<std::string>(), code->get<std::string>(),
                      json::Dump(*attributes), nextId_++});
  }
  if (!saves_.empty()) Log::Info("saves: ", saves_.size(), " saves from the last run wait for the backend");
}

bool SaveQueue::Persist() {
  std::error_code ec;
  // With nothing waiting the file has to go, or the next start would send finished saves again.
  if (saves_.empty()) {
    std::filesystem::remove(path_, ec);
    return true;
  }
  Json list = Json::array();
  // Attributes are parsed again so that they are stored as a JSON object, the form Load demands,
  // and not as quoted text.
  for (const PendingSave& save : saves_)
    list.push_back({{"key", save.key},
                    {"owner", save.owner},
                    {"shortCode", save.shortCode},
                    {"attributes", ParseOwn(save.attributes)}});
  Json file = {{"version", kFileVersion}, {"saves", std::move(list)}};
  std::string error;
  if (PrivateFile::Write(path_, json::Dump(file), error)) return true;
  Log::Error("saves: the waiting saves could not be kept on the device (", error,
             "); they are still sent while the game runs");
  return false;
}

bool SaveQueue::Add(std::string key, std::string owner, std::string shortCode, std::string attributesJson) {
  // Loading comes first, since Persist below rewrites the whole file from saves_.
  EnsureLoaded();
  const Json attributes = ParseOwn(attributesJson);
  if (!IsSaveEvent(shortCode) || attributes.is_discarded() || !AttributesAreGood(attributes)) {
    Log::Error("saves: ", shortCode, " is not a save that can wait; dropped");
    return false;
  }
  if (const std::string why = Oversized(attributes); !why.empty()) {
    Log::Error("saves: ", shortCode, " is larger than the backend stores (", why, "); dropped");
    return false;
  }
  // Reached only after the checks, so a rejected save leaves the older copy queued. The
  // replacement goes to the back: A, B and then a new A gives B, A.
  std::erase_if(saves_, [&](const PendingSave& s) { return s.key == key && s.owner == owner; });
  saves_.push_back(
      {std::move(key), std::move(owner), std::move(shortCode), std::move(attributesJson), nextId_++});
  // Written before sending starts, so a crash during the request does not lose the save. The
  // result tells of the file, not of the backend.
  const bool kept = Persist();
  Drain(true);
  return kept;
}

void SaveQueue::AfterSaves(std::function<void()> action) {
  EnsureLoaded();
  // Saves that cannot be sent now, such as another player's, do not hold the action back.
  if (!sending() && !NextSendable()) {
    if (action) action();
    return;
  }
  waiters_.push_back(std::move(action));
  Drain(true);
}

bool SaveQueue::Sendable(const PendingSave& save) const {
  BackendClient& backend = Services::Backend();
  if (!backend.signedIn()) return false;
  // A claim's reply is what grants the purchase: it goes only once someone listens for it.
  if (save.shortCode == kClaimReceipt && !onClaimAnswered) return false;
  // Ids are compared without regard to case.
  return save.owner.empty() || Lower(save.owner) == Lower(backend.userId());
}

// Skips over saves that cannot go, so one of them does not block those behind it. The pointer is
// valid until saves_ changes.
const PendingSave* SaveQueue::NextSendable() {
  for (const PendingSave& save : saves_) {
    if (Sendable(save)) return &save;
    // A claim without a listener is merely early, not stranded, so it is not reported.
    if (save.shortCode != kClaimReceipt || onClaimAnswered) ReportStranded(save);
  }
  return nullptr;
}

void SaveQueue::ReportStranded(const PendingSave& save) {
  // A save of another player than the signed-in one waits for him, but never silently.
  BackendClient& backend = Services::Backend();
  // The sign-in test comes first; otherwise the insert would mark the save as reported without a
  // message.
  if (!backend.signedIn() || !reportedStranded_.insert(save.id).second) return;
  Log::Error("saves: ", save.shortCode, " belongs to player ", save.owner, ", not to the signed-in ",
             backend.userId(), "; it is kept until he signs in");
}

void SaveQueue::Drain(bool asked) {
  if (sending()) {
    // Remembered for the reply under way, so a failure can open the panel even if a silent retry
    // began the round.
    askedWhileBusy_ = askedWhileBusy_ || asked;
    return;
  }
  if (!NextSendable()) {
    RunWaiters();
    return;
  }
  // Set before the probe starts, so a Drain call made meanwhile stops at the check above.
  probing_ = true;
  Services::Web().Probe([this, life = host_.Life(), asked](const WebResponse& response) {
    // The host may be gone when the answer comes; this must not be touched before the check.
    if (!Alive(life)) return;
    probing_ = false;
    const bool someoneAsked = asked || std::exchange(askedWhileBusy_, false);
    if (!response.ok()) {
      Log::Warning("saves: no connection (", response.error, "); ", saves_.size(), " saves wait");
      Failed(someoneAsked);
      return;
    }
    const PendingSave* next = NextSendable();  // the one probed for may have been replaced meanwhile
    if (!next) {
      RunWaiters();
      return;
    }
    Send(next->id, someoneAsked);
  });
}

void SaveQueue::Send(std::uint64_t id, bool asked) {
  auto found = std::find_if(saves_.begin(), saves_.end(), [id](const PendingSave& s) { return s.id == id; });
  if (found == saves_.end()) return;
  inFlight_ = id;
  // The callback captures the id and a copy of the code, because Add may move or erase the entry
  // before the reply.
  Build(*found, ParseOwn(found->attributes))
      .Send([this, life = host_.Life(), id, asked, code = found->shortCode](const BackendReply& reply) {
        if (!Alive(life)) return;
        inFlight_ = 0;
        const bool someoneAsked = asked || std::exchange(askedWhileBusy_, false);
        if (reply.HasErrors()) {
          if (Transient(reply.ErrorText())) {
            Log::Warning("saves: ", code, " did not reach the backend (", reply.ErrorText(), "); it waits");
            Failed(someoneAsked);
            return;
          }
          // Sending the same content again would be refused again and hold back every later save.
          Log::Error("saves: the backend refused ", code, " (", reply.ErrorText(), ": ",
                     reply.ErrorText("message"), "); that save is dropped");
        } else {
          Log::Info("saves: ", code, " saved");
        }
        // Must precede Done, which erases the entry AnswerClaim looks up. Refusals are passed on
        // too.
        if (code == kClaimReceipt) AnswerClaim(id, reply);
        Done(id);
        Drain(someoneAsked);
      });
}

void SaveQueue::AnswerClaim(std::uint64_t id, const BackendReply& reply) {
  auto found = std::find_if(saves_.begin(), saves_.end(), [id](const PendingSave& s) { return s.id == id; });
  if (found == saves_.end()) return;
  // Copied because the handler may queue another save, which would invalidate a reference into
  // saves_.
  const PendingSave claim = *found;
  if (onClaimAnswered)
    onClaimAnswered(claim, reply);
  else
    Log::Error("saves: a receipt claim was answered with nobody to grant it");
}

void SaveQueue::Done(std::uint64_t id) {
  // A refusal resets the wait as well, since the backend did answer.
  backoff_ = kFirstRetrySeconds;
  // A newer copy that replaced this one while it was under way stays queued.
  if (std::erase_if(saves_, [id](const PendingSave& s) { return s.id == id; }) > 0) Persist();
}

void SaveQueue::Failed(bool asked) {
  // A background retry with nobody waiting fails without opening the panel.
  if (asked || !waiters_.empty()) Master::ShowLostConnection();
  if (!waiters_.empty())
    Log::Warning("saves: ", waiters_.size(), " requests waiting behind the saves are dropped");
  waiters_.clear();
  // One timer at a time: further failures during a wait neither add a retry nor lengthen the
  // delay.
  if (retryPending_) return;
  retryPending_ = true;
  host_.StartRoutine(RetryLater(backoff_));
  // The waits run 1, 2, 4, 8, 16 and then 30 seconds, as 32 is cut to the limit.
  backoff_ = std::min(backoff_ * 2, kLongestRetrySeconds);
}

Routine SaveQueue::RetryLater(float seconds) {
  co_await RealSeconds{seconds};
  // Cleared before draining, so that another failure can schedule the next retry.
  retryPending_ = false;
  Drain(false);
}

void SaveQueue::RunWaiters() {
  // The list is emptied first, so an action that calls AfterSaves adds to a fresh list and not to
  // the one being walked.
  std::vector<std::function<void()>> waiting = std::exchange(waiters_, {});
  for (auto& action : waiting)
    if (action) action();
}

}  // namespace game
