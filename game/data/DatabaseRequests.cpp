// The backend protocol of the data hub: every request with its attributes and reply members, the
// connectivity probe in front of them, the save gates and the local copies.
#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

#include "engine/core/Log.hpp"
#include "engine/core/Prefs.hpp"
#include "engine/core/Resources.hpp"
#include "engine/services/AnalyticsService.hpp"
#include "engine/services/RandomId.hpp"
#include "engine/services/Services.hpp"
#include "engine/services/WebClient.hpp"
#include "engine/services/backend/BackendClient.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/data/Json.hpp"
#include "game/data/StringPlayerPrebs.hpp"
#include "game/frame/Master.hpp"

namespace game {

namespace {
using json::Json;
using ReplyHandler = std::function<void(const BackendReply&)>;

// Whole documents go only once the tutorial is past stage 8; single fields only at stage 9.
constexpr int kLastTutorialStage = 8;
constexpr int kTutorialFinished = 9;

// The reply handler runs only while the data hub lives.
template <class F>
ReplyHandler Guarded(DatabaseManager* db, F handler) {
  return [hub = Handle<DatabaseManager>(db), handler = std::move(handler)](const BackendReply& reply) {
    if (DatabaseManager* live = hub.Get()) handler(*live, reply);
  };
}

// Replies that only get a log line.
ReplyHandler Logged(std::string code) {
  return [code = std::move(code)](const BackendReply& reply) {
    if (reply.HasErrors())
      Log::Warning(code, " failed: ", reply.ErrorText(), " ", reply.ErrorText("message"));
    else
      Log::Info(code, " done");
  };
}

bool Failed(const std::string& code, const BackendReply& reply) {
  if (!reply.HasErrors()) return false;
  Log::Warning(code, " failed: ", reply.ErrorText(), " ", reply.ErrorText("message"));
  return true;
}

// Reads a document member of a good reply into the live record, which stays as it was when the
// member is missing or not a good document.
template <class T>
bool ReadDocument(const BackendReply& reply, const char* member, T& live, const std::string& code) {
  std::optional<std::string> text = reply.GetJsonText(member);
  if (!text) {
    Log::Error(code, ": the reply has no ", member);
    return false;
  }
  return static_cast<bool>(FromJson(*text, live));
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The own user record, refused when it names another player: taken, it would send every later save
// to that player, where none can go.
bool ReadOwnUser(const BackendReply& reply, const char* member, UserData& live, const std::string& code) {
  UserData fresh = live;
  if (!ReadDocument(reply, member, fresh, code)) return false;
  const std::string& own = Services::Backend().userId();
  if (!fresh.userId.empty() && !own.empty() && Lower(fresh.userId) != Lower(own)) {
    Log::Error(code, ": the stored user record names player ", fresh.userId, ", not ", own,
               "; it is refused and left as it is stored");
    return false;
  }
  live = std::move(fresh);
  return true;
}

// The loads name the player (empty: the own record) and the stored document.
LogEventRequest PlayerDocument(const char* code, const std::string& idPlayer, const std::string& path) {
  return LogEventRequest(code).SetEventAttribute("idPlayer", idPlayer).SetEventAttribute("PATH", path);
}

using Outcome = DatabaseManager::Outcome;

Outcome OutcomeOf(const BackendReply& reply) {
  if (reply.Unanswered()) return Outcome::Unanswered;
  return reply.ErrorText() == "NOT_FOUND" ? Outcome::Absent : Outcome::Refused;
}

// Runs action only for a loaded document.
std::function<void(Outcome)> WhenLoaded(std::function<void()> action) {
  if (!action) return nullptr;
  return [action = std::move(action)](Outcome outcome) {
    if (outcome == Outcome::Good) action();
  };
}

// A load behind the probe: the document member of a good reply replaces the hub's record; done
// hears how it went (not after a failed probe: the lost-connection panel is open by then).
template <class T>
void LoadDocument(DatabaseManager& db, LogEventRequest request, const char* member,
                  T DatabaseManager::*record, std::function<void(Outcome)> done,
                  bool (*read)(const BackendReply&, const char*, T&, const std::string&) = &ReadDocument<T>) {
  db.CheckInterNet([hub = &db, request = std::move(request), member, record, done = std::move(done),
                    read]() mutable {
    const std::string code = request.eventKey();
    request.Send(Guarded(hub, [code, member, record, done, read](DatabaseManager& live, const BackendReply& reply) {
      Outcome outcome = Outcome::Good;
      if (Failed(code, reply))
        outcome = OutcomeOf(reply);
      else if (!read(reply, member, live.*record, code))
        outcome = Outcome::Refused;
      if (done) done(outcome);
    }));
  });
}

// A loaded own base: upgrade costs owed belong to an edit that was never verified; the local copy
// follows.
void KeepOwnMap(DatabaseManager& db) {
  db.mapInformation.upgradeGolds = 0;
  db.mapInformation.upgradeGems = 0;
  db.SaveMapDataToPlayerPrebs(StringPlayerPrebs::CurrentMapData);
}

void LoadOwnMap(DatabaseManager& db, std::function<void(Outcome)> done) {
  LoadDocument(db, PlayerDocument("LOAD_DATA_PUBLIC_MAP", "", "map"), "DataCurrentMap",
               &DatabaseManager::mapInformation, [hub = Handle<DatabaseManager>(&db), done](Outcome outcome) {
                 DatabaseManager* live = hub.Get();
                 if (live && outcome == Outcome::Good) KeepOwnMap(*live);
                 if (done) done(outcome);
               });
}

// One of the player's own documents; a good load marks it loaded before done runs.
void LoadOwn(DatabaseManager& db, LoadedDocuments::Document document, std::function<void(Outcome)> done) {
  std::function<void(Outcome)> mark = [hub = Handle<DatabaseManager>(&db), document, done](Outcome outcome) {
    DatabaseManager* live = hub.Get();
    if (!live) return;
    // A document never stored (the campaign before its first save, a first login cut short) is
    // the new player's one: it stands, and its first save creates it. The user record is what
    // makes a player known, so it is never missing.
    const bool neverStored = outcome == Outcome::Absent && document != LoadedDocuments::kUser;
    if (neverStored)
      Log::Warning("sign-in: no stored ", LoadedDocuments::NameOf(document), " document; the new player's stands");
    if (outcome == Outcome::Good || neverStored) live->DocumentLoaded(document);
    if (done) done(outcome);
  };
  switch (document) {
    case LoadedDocuments::kUser:
      LoadDocument(db, PlayerDocument("LOAD_DATA_PUBLIC_USER", "", "user"), "DataCurrentUser",
                   &DatabaseManager::userData, std::move(mark), &ReadOwnUser);
      return;
    case LoadedDocuments::kMap:
      LoadOwnMap(db, std::move(mark));
      return;
    case LoadedDocuments::kGacha:
      LoadDocument(db, PlayerDocument("LOAD_DATA_PUBLIC_GACHA", "", "gacha"), "DataCurrentGacha",
                   &DatabaseManager::gachaManager, std::move(mark));
      return;
    case LoadedDocuments::kCampaign:
      LoadDocument(db,
                   PlayerDocument("LOAD_DATA_PUBLIC_CAMEPANGEA", "", "camepangea").SetEventAttribute("NUMBER", -1),
                   "DataCamepangea", &DatabaseManager::progressCampaign, std::move(mark));
      return;
    case LoadedDocuments::kRoster:
      LoadDocument(db, LogEventRequest("LOAD_DATA_PUBLIC_LISTPLAYER").SetEventAttribute("PATH", "listPlayer"),
                   "DataListPlayer", &DatabaseManager::characterManager, std::move(mark));
      return;
    case LoadedDocuments::kCount:
      break;
  }
}

Routine AfterRealSeconds(float seconds, std::function<void()> action) {
  co_await RealSeconds{seconds};
  action();
}

// One try of a request that is sent again when it fails, reporting how it went; a failed probe
// drops the request (the panel is open by then).
using Attempt = std::function<void(std::function<void(Outcome)> done)>;

// Tries up to kMaxRequestTries times. After the last failed try a request that got no answer opens
// the lost-connection panel; giveUp then hears the last outcome (a refusal is the backend's answer,
// not a lost connection).
void TryBounded(DatabaseManager& db, std::string what, Attempt attempt, std::function<void(Outcome)> giveUp,
                int tryNumber = 1) {
  Handle<DatabaseManager> hub(&db);
  attempt([hub, what, attempt, giveUp, tryNumber](Outcome outcome) {
    DatabaseManager* live = hub.Get();
    if (outcome == Outcome::Good || !live) return;
    if (tryNumber >= DatabaseManager::kMaxRequestTries) {
      Log::Error(what, ": no good reply after ", tryNumber, " tries");
      if (outcome == Outcome::Unanswered) Master::ShowLostConnection();
      if (giveUp) giveUp(outcome);
      return;
    }
    live->StartRoutine(AfterRealSeconds(DatabaseManager::kRetryDelaySeconds, [hub, what, attempt, giveUp, tryNumber] {
      if (DatabaseManager* again = hub.Get()) TryBounded(*again, what, attempt, giveUp, tryNumber + 1);
    }));
  });
}
}  // namespace

void DatabaseManager::Start() {
  if (Master::DataBase.Get() != this) return;
  uploadSubscription_ = Services::Backend().uploadComplete.Subscribe(
      *this, [this](const BackendMessage& message) { GetUploadMessage(message); });
}

std::string DatabaseManager::OwnId() const {
  return userData.userId.empty() ? Services::Backend().userId() : userData.userId;
}

// ---- The probe ----

void DatabaseManager::CheckInterNet(std::function<void()> action) {
  Services::Web().Probe(
      [hub = Handle<DatabaseManager>(this), action = std::move(action)](const WebResponse& response) {
        DatabaseManager* db = hub.Get();
        if (!db) return;
        if (!response.ok()) {
          Log::Warning("no connection: ", response.error);
          Master::ShowLostConnection();
          return;
        }
        db->saveQueue_.AfterSaves(action);
      });
}

// ---- Saves ----

void DatabaseManager::SaveDataUser(bool isMyData) {
  if (userData.IndexProgressTutorial <= kLastTutorialStage) return;
  if (isMyData && !documents_.AllowSave(LoadedDocuments::kUser)) return;
  QueueUserRecord(isMyData ? userData : userOtherData);
}

void DatabaseManager::QueueUserRecord(const UserData& record) {
  Json attributes = {{"user", ToJsonValue(record)}, {"idPlayer", record.userId}};
  saveQueue_.Add("user:" + record.userId, OwnId(), "SAVE_DATA_PUBLIC_USER", json::Dump(attributes));
}

void DatabaseManager::SaveNewPlayerRecords(int tutorialStage) {
  // A new player's first records go whatever his stage: the backend stores his user record with the
  // stage he starts at, and his base, capsules and roster as created.
  documents_.MarkAllLoaded();
  userData.IndexProgressTutorial = tutorialStage;
  QueueFirstRecords({"user", "map", "gacha", "listPlayer"});
}

void DatabaseManager::QueueFirstRecords(const std::vector<std::string>& names) {
  // One save, so that one write of the queue holds them all and one transaction stores them all. The
  // backend stores each only where none is stored.
  Json attributes = Json::object();
  for (const std::string& name : names) {
    if (name == "user")
      attributes[name] = ToJsonValue(userData);
    else if (name == "map")
      attributes[name] = ToJsonValue(mapInformation);
    else if (name == "gacha")
      attributes[name] = ToJsonValue(gachaManager);
    else if (name == "listPlayer")
      attributes[name] = ToJsonValue(characterManager);
    else
      Log::Error("first records: no record is called ", name);
  }
  if (attributes.empty()) return;
  saveQueue_.Add("firstRecords", OwnId(), "SAVE_FIRST_RECORDS", json::Dump(attributes));
}

void DatabaseManager::SaveElementUserData(const std::string& path, const std::string& value,
                                          const std::string& idPlayer) {
  if (userData.IndexProgressTutorial != kTutorialFinished) return;
  // A field of the own record changed before the record is in goes with the whole record once it is.
  const bool own = idPlayer.empty() || idPlayer == OwnId();
  if (own && !documents_.AllowSave(LoadedDocuments::kUser)) return;
  Json attributes = {{"IDPLAYER", idPlayer}, {"PATH", path}, {"VAL", value}};
  saveQueue_.Add("field:" + idPlayer + ":" + path, OwnId(), "UPDATE_DATA_USER", json::Dump(attributes));
}

namespace {
std::string ClaimKey(const std::string& receiptId) {
  return "receipt:" + receiptId;
}
}  // namespace

bool DatabaseManager::SaveReceiptClaim(const std::string& receiptId, const std::string& productId) {
  // The claim's own id tells the backend a retry of this claim from a replay of the receipt.
  Json attributes = {{"RECEIPT", receiptId}, {"PRODUCT", productId}, {"CLAIM", RandomHex(16)}};
  return saveQueue_.Add(ClaimKey(receiptId), OwnId(), SaveQueue::kClaimReceipt, json::Dump(attributes));
}

bool DatabaseManager::HasReceiptClaim(const std::string& receiptId) {
  const std::string key = ClaimKey(receiptId);
  const auto& saves = saveQueue_.pending();
  return std::any_of(saves.begin(), saves.end(), [&](const PendingSave& s) { return s.key == key; });
}

void DatabaseManager::SaveListCharacter() {
  if (userData.IndexProgressTutorial <= kLastTutorialStage) return;
  if (!documents_.AllowSave(LoadedDocuments::kRoster)) return;
  Json attributes = {{"listPlayer", ToJsonValue(characterManager)}, {"element", ""}};
  saveQueue_.Add("listPlayer", OwnId(), "SAVE_DATA_PUBLIC_LISTPLAYER", json::Dump(attributes));
}

void DatabaseManager::SaveDataMap() {
  if (userData.IndexProgressTutorial <= kLastTutorialStage) return;
  if (!documents_.AllowSave(LoadedDocuments::kMap)) return;
  Json attributes = {{"map", ToJsonValue(mapInformation)}};
  saveQueue_.Add("map", OwnId(), "SAVE_DATA_PUBLIC_MAP", json::Dump(attributes));
}

void DatabaseManager::SaveDataGacha() {
  if (userData.IndexProgressTutorial <= kLastTutorialStage) return;
  if (!documents_.AllowSave(LoadedDocuments::kGacha)) return;
  Json attributes = {{"gacha", ToJsonValue(gachaManager)}, {"idPlayer", userData.userId}};
  saveQueue_.Add("gacha", OwnId(), "SAVE_DATA_PUBLIC_GACHA", json::Dump(attributes));
}

void DatabaseManager::GSSaveCampaign(const std::string& path, const std::string& val) {
  if (userData.IndexProgressTutorial <= kLastTutorialStage) return;
  if (!documents_.AllowSave(LoadedDocuments::kCampaign)) return;
  Json attributes = {{"camepangea", ToJsonValue(progressCampaign)}, {"PATH", path}, {"VAL", val}};
  saveQueue_.Add("camepangea", OwnId(), "SAVE_DATA_PUBLIC_CAMEPANGEA", json::Dump(attributes));
}

void DatabaseManager::SaveAllData() {
  // Each save probes in the queue; a probe in front of them all would only drop them when it fails.
  SaveDataUser(true);
  GSSaveCampaign("camepangea", "");
  SaveListCharacter();
  SaveDataMap();
}

// ---- Sign-in loads ----

void DatabaseManager::CheckFirstLogin(std::function<void(const std::string&, bool)> onReply,
                                      FailureHandler onFailed) {
  CheckInterNet([this, onReply = std::move(onReply), onFailed = std::move(onFailed)] {
    LogEventRequest("CHECK_FIRST_LOGIN")
        .Send(Guarded(this, [onReply, onFailed](DatabaseManager& db, const BackendReply& reply) {
          if (Failed("CHECK_FIRST_LOGIN", reply)) {
            if (onFailed) onFailed(Log::Concat("the backend answered ", reply.ErrorText()));
            return;
          }
          const std::optional<std::string> id = reply.GetString("IdUserGS");
          const std::optional<long long> check = reply.GetNumber("CheckFirstLogin");
          // Taking an unclear answer for a new player would save fresh records over a known one.
          if (!id || id->empty() || !check) {
            Log::Error("CHECK_FIRST_LOGIN: the reply lacks IdUserGS or CheckFirstLogin; the login waits");
            if (onFailed) onFailed("the backend's answer was unclear");
            return;
          }
          // A known player whose first records were never all stored (a run stopped while they were on
          // their way) gets the missing ones now, from the new player's records, before anything loads.
          const std::vector<std::string> missing = reply.GetStringList("MissingRecords");
          if (*check == 1 && !missing.empty()) {
            Log::Warning("CHECK_FIRST_LOGIN: ", missing.size(), " first records were never stored; completing them");
            db.QueueFirstRecords(missing);
          }
          // A known player's records live here are a new player's until each of his has loaded.
          if (*check == 1) db.ExpectOwnDocuments();
          if (onReply) onReply(*id, *check == 1);
        }));
  });
}

void DatabaseManager::LoadDataUser(std::function<void()> onLoaded) {
  LoadOwn(*this, LoadedDocuments::kUser, WhenLoaded(std::move(onLoaded)));
}

void DatabaseManager::LoadListCharacter(std::function<void()> onLoaded) {
  LoadOwn(*this, LoadedDocuments::kRoster, WhenLoaded(std::move(onLoaded)));
}

void DatabaseManager::ExpectOwnDocuments() {
  documents_.ExpectAll();
}

void DatabaseManager::DocumentLoaded(LoadedDocuments::Document document) {
  if (!documents_.MarkLoaded(document)) return;
  // The save asked for meanwhile goes now, with the record as loaded.
  switch (document) {
    case LoadedDocuments::kUser: SaveDataUser(true); break;
    case LoadedDocuments::kMap: SaveDataMap(); break;
    case LoadedDocuments::kGacha: SaveDataGacha(); break;
    case LoadedDocuments::kCampaign: GSSaveCampaign("camepangea", ""); break;
    case LoadedDocuments::kRoster: SaveListCharacter(); break;
    case LoadedDocuments::kCount: break;
  }
}

void DatabaseManager::KeepNewPlayerDocuments() {
  for (auto document : {LoadedDocuments::kMap, LoadedDocuments::kGacha, LoadedDocuments::kCampaign,
                        LoadedDocuments::kRoster})
    DocumentLoaded(document);
}

void DatabaseManager::LoadOwnRecord(std::function<void(bool loaded)> done) {
  TryBounded(
      *this, "LOAD_DATA_PUBLIC_USER",
      [this, done](std::function<void(Outcome)> tried) {
        LoadOwn(*this, LoadedDocuments::kUser, [done, tried](Outcome outcome) {
          if (outcome == Outcome::Good && done) done(true);
          tried(outcome);
        });
      },
      [done](Outcome) {
        if (done) done(false);
      });
}

void DatabaseManager::LoadOwnDocuments(std::function<void(bool loaded)> done) {
  struct Progress {
    int left = 4;
    bool over = false;
    std::function<void(bool)> done;
  };
  auto progress = std::make_shared<Progress>();
  progress->done = std::move(done);
  const struct {
    LoadedDocuments::Document document;
    const char* code;
  } loads[] = {{LoadedDocuments::kMap, "LOAD_DATA_PUBLIC_MAP"},
               {LoadedDocuments::kGacha, "LOAD_DATA_PUBLIC_GACHA"},
               {LoadedDocuments::kCampaign, "LOAD_DATA_PUBLIC_CAMEPANGEA"},
               {LoadedDocuments::kRoster, "LOAD_DATA_PUBLIC_LISTPLAYER"}};
  for (const auto& load : loads) {
    const LoadedDocuments::Document document = load.document;
    TryBounded(
        *this, load.code,
        [this, document, progress](std::function<void(Outcome)> tried) {
          LoadOwn(*this, document, [progress, tried](Outcome outcome) {
            if (outcome == Outcome::Absent) outcome = Outcome::Good;  // the new player's stands
            if (outcome == Outcome::Good && --progress->left == 0 && !progress->over) {
              progress->over = true;
              if (progress->done) progress->done(true);
            }
            tried(outcome);
          });
        },
        [progress](Outcome) {
          if (progress->over) return;
          progress->over = true;
          if (progress->done) progress->done(false);
        });
  }
}

// ---- Loads ----

void DatabaseManager::GSLoadDataMap(const std::string& idPlayer, std::function<void()> method) {
  if (idPlayer.empty()) {
    LoadOwn(*this, LoadedDocuments::kMap, WhenLoaded(std::move(method)));
    return;
  }
  CheckInterNet([this, idPlayer, method = std::move(method)] {
    PlayerDocument("LOAD_DATA_PUBLIC_MAP", idPlayer, "map")
        .Send(Guarded(this, [method](DatabaseManager& db, const BackendReply& reply) {
          if (Failed("LOAD_DATA_PUBLIC_MAP", reply)) return;
          if (reply.Has("DataOtherMap")) {
            if (ReadDocument(reply, "DataOtherMap", db.mapInformationFinding, "LOAD_DATA_PUBLIC_MAP") &&
                method)
              method();
            return;
          }
          // The player's own id: his own base.
          if (!ReadDocument(reply, "DataCurrentMap", db.mapInformation, "LOAD_DATA_PUBLIC_MAP")) return;
          KeepOwnMap(db);
          if (method) method();
        }));
  });
}

void DatabaseManager::LoadDataMapOtherUser(const std::string& idPlayer, std::function<void()> oncomplete) {
  LoadDocument(*this, PlayerDocument("LOAD_DATA_PUBLIC_MAP", idPlayer, "map"), "DataOtherMap",
               &DatabaseManager::mapInformationFinding, WhenLoaded(std::move(oncomplete)));
}

void DatabaseManager::GSLoadDataGacha(const std::string& idPlayer) {
  if (idPlayer.empty()) {
    LoadOwn(*this, LoadedDocuments::kGacha, nullptr);
    return;
  }
  LoadDocument(*this, PlayerDocument("LOAD_DATA_PUBLIC_GACHA", idPlayer, "gacha"), "DataCurrentGacha",
               &DatabaseManager::gachaManager, nullptr);
}

void DatabaseManager::GSLoadCampaign(const std::string& idPlayer, const std::string& path, int NUMBER) {
  if (idPlayer.empty() && path == "camepangea" && NUMBER == -1) {
    LoadOwn(*this, LoadedDocuments::kCampaign, nullptr);
    return;
  }
  LoadDocument(
      *this,
      PlayerDocument("LOAD_DATA_PUBLIC_CAMEPANGEA", idPlayer, path).SetEventAttribute("NUMBER", NUMBER),
      "DataCamepangea", &DatabaseManager::progressCampaign, nullptr);
}

void DatabaseManager::GSLoadDataOtherUser(const std::string& idPlayer) {
  LoadDocument(*this, PlayerDocument("LOAD_DATA_PUBLIC_USER", idPlayer, "user"), "DataOtherUser",
               &DatabaseManager::userOtherData, nullptr);
}

void DatabaseManager::SetIdPlayerAttack(const std::string& idPlayer, const AttackPlayerInfor* playerInfor) {
  const std::string infor = playerInfor ? ToJson(*playerInfor) : "{}";
  CheckInterNet([idPlayer, infor] {
    LogEventRequest("SET_LIST_ATTACK_PLAYER")
        .SetEventAttribute("IDPLAYER", idPlayer)
        .SetEventAttributeJson("INFOR", infor)
        .Send(Logged("SET_LIST_ATTACK_PLAYER"));
  });
}

void DatabaseManager::PostScoreBttn(int score, const std::string& urlImage) {
  CheckInterNet([score, urlImage] {
    LogEventRequest("SUBMIT_SCORE")
        .SetEventAttribute("SCORE", std::to_string(score))
        .SetEventAttribute("URL_IMAGE", urlImage)
        .Send(Logged("SUBMIT_SCORE"));
  });
}

// ---- Find-match, revenge and the rank screen ----

void DatabaseManager::QueryFindMatch(std::function<void()> onFound, std::function<void()> onNoOpponent) {
  TryBounded(
      *this, "QUERY_FINDMATCH",
      [this, onFound](std::function<void(Outcome)> done) {
        // Each try takes the points as they are now: a raid may have changed them since the last.
        const int ownPoints = userData.userPoint;
        const int rankMax = ownPoints + kFindMatchWindow;
        const int rankMin = ownPoints - kFindMatchWindow > 0 ? ownPoints - kFindMatchWindow : 0;
        LogEventRequest request("QUERY_FINDMATCH");
        request.SetEventAttribute("rankMax", rankMax).SetEventAttribute("rankMin", rankMin);
        LoadDocument(*this, std::move(request), "DataUserQuery", &DatabaseManager::userOtherData,
                     [hub = Handle<DatabaseManager>(this), onFound, done](Outcome outcome) {
                       DatabaseManager* db = hub.Get();
                       if (outcome != Outcome::Good) {
                         Services::Analytics().LogEvent(" FINDMATCH_PVP_ERROR_RELOAD");
                       } else if (db) {
                         Services::Analytics().LogEvent("FINDMATCH_PVP_SUCCESS");
                         Master::userIdFinding = db->userOtherData.userId;
                         if (onFound) onFound();
                       }
                       done(outcome);
                     });
      },
      [onNoOpponent](Outcome outcome) {
        if (outcome != Outcome::Unanswered && onNoOpponent) onNoOpponent();
      });
}

void DatabaseManager::LoadOtherUserForFindMatch(const std::string& idPlayer, std::function<void()> onLoaded,
                                                std::function<void()> onNoOpponent) {
  TryBounded(
      *this, "LOAD_DATA_PUBLIC_USER",
      [this, idPlayer, onLoaded](std::function<void(Outcome)> done) {
        LoadDocument(*this, PlayerDocument("LOAD_DATA_PUBLIC_USER", idPlayer, "user"), "DataOtherUser",
                     &DatabaseManager::userOtherData, [hub = Handle<DatabaseManager>(this), onLoaded, done](Outcome outcome) {
                       DatabaseManager* db = hub.Get();
                       if (db && outcome == Outcome::Good) {
                         Master::userIdFinding = db->userOtherData.userId;
                         if (onLoaded) onLoaded();
                       }
                       done(outcome);
                     });
      },
      [onNoOpponent](Outcome outcome) {
        if (outcome != Outcome::Unanswered && onNoOpponent) onNoOpponent();
      });
}

void DatabaseManager::GetMyRank(std::function<void(int)> onRank) {
  TryBounded(
      *this, "GET_RANK_LEADERBOARD",
      [this, onRank](std::function<void(Outcome)> done) {
        LogEventRequest("GET_RANK_LEADERBOARD")
            .Send(Guarded(this, [onRank, done](DatabaseManager&, const BackendReply& reply) {
              if (Failed("GET_RANK_LEADERBOARD", reply)) return done(OutcomeOf(reply));
              std::optional<long long> place = reply.GetNumber("MyRank");
              if (!place) {
                Log::Error("GET_RANK_LEADERBOARD: the reply has no MyRank");
                return done(Outcome::Refused);
              }
              if (onRank) onRank(static_cast<int>(*place));
              done(Outcome::Good);
            }));
      },
      nullptr);
}

void DatabaseManager::CheckOnline(const std::string& idPlayer, std::function<void(bool)> onAnswer) {
  CheckInterNet([this, idPlayer, onAnswer = std::move(onAnswer)] {
    LogEventRequest("CHECK_ONLINE")
        .SetEventAttribute("IDPLAYER", idPlayer)
        .Send(Guarded(this, [onAnswer](DatabaseManager&, const BackendReply& reply) {
          if (Failed("CHECK_ONLINE", reply)) return;
          std::optional<long long> online = reply.GetNumber("CHECK_ONLINE");
          if (!online) {
            Log::Error("CHECK_ONLINE: the reply has no CHECK_ONLINE");
            return;
          }
          if (onAnswer) onAnswer(*online != 0);
        }));
  });
}

void DatabaseManager::GetListAttackPlayer(std::function<void(bool)> onDone) {
  LogEventRequest("GET_LIST_ATTACK_PLAYER")
      .SetEventAttribute("PATH", "")
      .SetEventAttribute("IDPLAYER", "")
      .Send(Guarded(this, [onDone](DatabaseManager& db, const BackendReply& reply) {
        const bool good =
            !Failed("GET_LIST_ATTACK_PLAYER", reply) &&
            ReadDocument(reply, "DataCurrentUser", db.managerRevenger, "GET_LIST_ATTACK_PLAYER");
        if (onDone) onDone(good);
      }));
}

void DatabaseManager::GetImages(const std::vector<std::string>& userIds,
                                std::function<void(const std::vector<std::string>&)> onImages) {
  std::string list;
  for (const std::string& id : userIds) list += id + "/";
  LogEventRequest("GET_IMAGES")
      .SetEventAttribute("LIST_USERID", list)
      .Send(Guarded(this, [onImages](DatabaseManager&, const BackendReply& reply) {
        if (Failed("GET_IMAGES", reply)) return;
        if (onImages) onImages(reply.GetStringList("ListUrlImageUser"));
      }));
}

void DatabaseManager::ChangeDisplayName(const std::string& newName) {
  LogEventRequest("CHANGE_DISPLAY_NAME")
      .SetEventAttribute("NEWNAME", newName)
      .Send(Logged("CHANGE_DISPLAY_NAME"));
}

void DatabaseManager::GetUploadMessage(const BackendMessage& message) {
  userData.upLoadId = message.uploadId;
  SaveDataUser(true);
}

// ---- Local copies and campaign levels ----

void DatabaseManager::SaveMapDataToPlayerPrebs(const std::string& key) {
  SaveDataToObsPlayerPrebs(key, ToJson(mapInformation));
}

void DatabaseManager::SaveDataToObsPlayerPrebs(const std::string& key, const std::string& data) {
  Prefs::SetString(key, data);
  Prefs::Save();
}

bool DatabaseManager::ConverJsonToMap(const std::string& map) {
  return static_cast<bool>(FromJson(map, mapInformation));
}

std::optional<CampaignMapInformation> DatabaseManager::LoadDataFromResources(const std::string& pathData) {
  std::optional<std::string> text = Resources::LoadText(pathData);
  if (!text) {
    Log::Error("campaign level ", pathData, " not found");
    return std::nullopt;
  }
  CampaignMapInformation level;
  ReadResult result = FromXml(*text, level);
  if (!result) {
    Log::Error("campaign level ", pathData, " cannot be read");
    return std::nullopt;
  }
  return level;
}

std::optional<CampaignMapInformation> DatabaseManager::LoadCurrentCampaignLevel() {
  return LoadDataFromResources(pathLoadCampain + std::to_string(Master::intLevelEditCampaign));
}

}  // namespace game
