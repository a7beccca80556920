/*
 * Turns typed calls into JSON requests for a transport and brings the replies back to the logic
 * thread through the client's scope. LogEventRequest collects attributes and hands the finished
 * text to the client, whose own calls take the same road through SendRequest. Sign-ins go through
 * Authenticate, which alone stores the session. When a request sent on a session comes back
 * NOT_AUTHENTICATED, Send holds it, Renew runs one sign-in for all the requests waiting, and each
 * is then sent once more or given its refusal.
 */
#include "engine/services/backend/BackendClient.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/render/Base64.hpp"
#include "engine/services/FacebookSignIn.hpp"
#include "engine/services/GoogleSignIn.hpp"
#include "engine/services/RandomId.hpp"
#include "engine/services/SecureStore.hpp"
#include "engine/services/ServiceScope.hpp"
#include "engine/services/Services.hpp"
#include "engine/services/backend/BackendTransport.hpp"

// Documents keep the member order their writer gave.
using Json = nlohmann::ordered_json;

namespace {
constexpr const char* kDeviceIdKey = "backend.deviceId";
constexpr const char* kNotAuthenticated = "NOT_AUTHENTICATED";

}  // namespace

// ---- LogEventRequest ----

struct LogEventRequest::Body {
  // Copies of a LogEventRequest share this document, so an attribute set on one shows in the
  // other.
  Json json;
};

LogEventRequest::LogEventRequest(std::string eventKey)
    : eventKey_(std::move(eventKey)), body_(std::make_shared<Body>()) {
  body_->json = {{"@type", "LogEventRequest"}, {"eventKey", eventKey_}};
}

// Attributes sit beside "@type" and "eventKey" in one flat object. Setting a name twice keeps the
// last value, and an attribute called "eventKey" would replace the event's own.
LogEventRequest& LogEventRequest::SetEventAttribute(const std::string& name, const std::string& text) {
  body_->json[name] = text;
  return *this;
}

// Building a std::string from a null pointer is undefined, so null is sent as an empty text.
LogEventRequest& LogEventRequest::SetEventAttribute(const std::string& name, const char* text) {
  return SetEventAttribute(name, std::string(text ? text : ""));
}

LogEventRequest& LogEventRequest::SetEventAttribute(const std::string& name, std::int64_t number) {
  body_->json[name] = number;
  return *this;
}

LogEventRequest& LogEventRequest::SetEventAttributeJson(const std::string& name,
                                                        const std::string& jsonObjectText) {
  // With false as the last argument, a parse error gives a discarded value instead of an
  // exception. Valid JSON of another kind, such as [1], is refused too. The fault is only noted
  // here, so the chain of setters goes on and Send reports it.
  Json parsed = Json::parse(jsonObjectText, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object())
    fault_ = "the attribute " + name + " of " + eventKey_ + " is not a JSON object";
  else
    body_->json[name] = std::move(parsed);
  return *this;
}

LogEventRequest& LogEventRequest::SetMaxResponseTimeInMillis(long millis) {
  maxResponseMillis_ = millis;
  return *this;
}

void LogEventRequest::Send(std::function<void(const BackendReply&)> onReply) {
  if (!fault_.empty()) {
    Log::Error("backend: ", fault_);
    // Copied because the request may be a temporary that is gone by the time the task runs.
    std::string fault = fault_;
    Services::Queue().Post([onReply = std::move(onReply), fault] {
      if (onReply) onReply(BackendReply::Error("bad_request", fault));
    });
    return;
  }
  Services::Backend().SendRequest(body_->json.dump(), maxResponseMillis_, std::move(onReply));
}

// ---- BackendClient ----

BackendClient::BackendClient(std::shared_ptr<BackendTransport> transport)
    : transport_(std::move(transport)), scope_(std::make_unique<ServiceScope>(Services::SharedQueue())) {}

// Members are destroyed in reverse order, so scope_ would go before transport_, and another owner
// may keep the shared transport alive even longer. Hence the explicit stop.
BackendClient::~BackendClient() {
  // The transport's worker posts replies through this client's scope: it stops before the scope goes.
  if (transport_) transport_->Shutdown();
}

void BackendClient::Start() {
  // The transport answers a session-less request to tell whether the service is there.
  SendRequest(Json{{"@type", "ServerMessagesRequest"}}.dump(), 0, [this](const BackendReply& reply) {
    // Only these two codes count as unreachable. A refusal such as NOT_AUTHENTICATED still raises
    // true, because the service did answer.
    availability.Raise(
        !(reply.HasErrors() && (reply.ErrorText() == "unavailable" || reply.ErrorText() == "timeout")));
  });
}

void BackendClient::SendRequest(const std::string& requestJson, long maxResponseMillis,
                                std::function<void(const BackendReply&)> done) {
  Send(requestJson, maxResponseMillis, true, std::move(done));
}

// mayRenew is true for a first sending and false for a resend and for the sign-ins themselves, so
// repeated refusals cannot start an endless round of sign-ins.
void BackendClient::Send(const std::string& requestJson, long maxResponseMillis, bool mayRenew,
                         std::function<void(const BackendReply&)> done) {
  if (!transport_) {
    scope_->Post([done = std::move(done)] {
      if (done) done(BackendReply::Error("unavailable", "no backend is configured"));
    });
    return;
  }
  // The transport may answer on another thread, or at once: either way the answer waits for
  // the logic thread's next delivery.
  ServiceScope* scope = scope_.get();
  // A request sent without a session has nothing to renew: its refusal goes straight to done.
  const bool renew = mayRenew && !session_.empty();
  // Suppose A and B go out on session 3 and both are refused. A's refusal leads to a sign-in that
  // makes session 4. If B's refusal is handled after that, 4 differs from 3 and B is resent at
  // once; if it is handled during the sign-in, B joins the list in Renew.
  const std::uint64_t sentOn = sessionNumber_;
  // The client is used only in the posted task, which never runs once the client is gone.
  transport_->Send(
      session_.Reveal(), requestJson, maxResponseMillis,
      [this, scope, renew, sentOn, requestJson, maxResponseMillis, done = std::move(done)](std::string replyJson) mutable {
        BackendReply reply = BackendReply::Parse(replyJson);
        scope->Post([this, renew, sentOn, requestJson = std::move(requestJson), maxResponseMillis,
                     done = std::move(done), reply = std::move(reply)]() mutable {
          if (!renew || reply.ErrorText() != kNotAuthenticated) {
            if (done) done(reply);
            return;
          }
          // The refusal is kept along with the request, so done can still be given it if the
          // sign-in fails.
          auto resend = [this, requestJson = std::move(requestJson), maxResponseMillis, done = std::move(done),
                         reply](bool renewed) {
            if (renewed)
              Send(requestJson, maxResponseMillis, false, done);
            else if (done)
              done(reply);
          };
          // A newer session came meanwhile: this request only went out on the old one.
          if (sessionNumber_ != sentOn)
            resend(true);
          else
            Renew(std::move(resend));
        });
      });
}

void BackendClient::Renew(std::function<void(bool renewed)> resend) {
  // The list and the flag are set before SignInAgain, which can fail at once and run the lambda
  // below before it returns. A flag set afterwards would then stay true, and later refused
  // requests would wait for ever.
  waitingForSession_.push_back(std::move(resend));
  if (renewing_) return;
  renewing_ = true;
  Log::Warning("backend: the session is no longer known; signing in again");
  SignInAgain([this](const AuthResult& result) {
    renewing_ = false;
    if (!result.ok) Log::Warning("backend: signing in again failed: ", result.error);
    // The list is emptied before its entries run, so each runs once and a request refused later
    // starts a fresh sign-in.
    std::vector<std::function<void(bool)>> waiting = std::exchange(waitingForSession_, {});
    for (auto& resend : waiting) resend(result.ok);
  });
}

void BackendClient::SignInAgain(AuthCallback done) {
  // Holds its own copy of done, because the switch below moves the original away.
  auto fail = [done](const char* why) {
    AuthResult result;
    result.error = why;
    if (done) done(result);
  };
  switch (lastSignIn_) {
    case SignInKind::Device:
      AuthenticateDevice(std::move(done));
      return;
    case SignInKind::Facebook: {
      FacebookSignIn& facebook = Services::Facebook();
      if (!facebook.IsLoggedIn()) return fail("the social sign-in has ended");
      ConnectFacebook(facebook.CurrentAccessToken().tokenString, false, true, std::move(done));
      return;
    }
    // Facebook's current token is sent again as it is, while Google needs a whole new sign-in to
    // get a code. If the client has gone by then, done is dropped without a call.
    case SignInKind::Google:
      // The provider answers on its own queue, which may outlive this client.
      Services::Google().SignIn([this, life = std::weak_ptr<bool>(life_), done, fail](const GoogleSignInResult& google) {
        if (life.expired()) return;
        if (google.status != SignInStatus::Success) return fail("the Google sign-in did not complete");
        ConnectGoogle(google.user.authCode, false, true, done);
      });
      return;
    // Renew does not come this way: it needs a request sent on a session, and session_ and
    // lastSignIn_ are set together.
    case SignInKind::None:
      break;
  }
  fail("never signed in");
}

void BackendClient::Authenticate(const std::string& requestJson, SignInKind kind, AuthCallback done) {
  const bool provider = kind != SignInKind::Device;
  Send(requestJson, 0, false, [this, provider, kind, done = std::move(done)](const BackendReply& reply) {
    AuthResult result;
    if (reply.HasErrors()) {
      result.error = reply.ErrorText();
    } else {
      auto token = reply.GetString("authToken");
      result.userId = reply.GetString("userId").value_or("");
      result.displayName = reply.GetString("displayName").value_or("");
      result.newPlayer = reply.GetBool("newPlayer").value_or(false);
      // Success needs both a token and a user id. A reply that lacks either is reported as
      // "malformed" and leaves the current session as it was.
      result.ok = token.has_value() && !result.userId.empty();
      if (!result.ok) result.error = "malformed";
      // A device sign-in never replaces a session connected to an identity provider.
      if (result.ok && (provider || !providerSession_)) {
        // These members change together: lastSignIn_ must name the way session_ was obtained, or a
        // renewal would sign in differently, and the new number tells requests still under way
        // that their session is old. When a device sign-in is kept out here, done still gets ok
        // with the device's user id, while userId_ stays the provider's.
        session_ = SecretText(*token);
        providerSession_ = providerSession_ || provider;
        userId_ = result.userId;
        lastSignIn_ = kind;
        ++sessionNumber_;
      }
    }
    if (done) done(result);
  });
}

void BackendClient::AuthenticateDevice(AuthCallback done) {
  SecureStore& secure = Services::Secure();
  std::optional<SecretText> deviceId = secure.Get(kDeviceIdKey);
  if (!deviceId) {
    deviceId = SecretText(RandomHex(16));
    // Stored before the request goes out, so a sign-in that fails is tried again with the same id.
    secure.Set(kDeviceIdKey, *deviceId);
  }
  Authenticate(Json{{"@type", "DeviceAuthenticationRequest"}, {"deviceId", deviceId->Reveal()}}.dump(),
               SignInKind::Device, std::move(done));
}

void BackendClient::ConnectFacebook(const SecretText& accessToken, bool doNotLinkToCurrentPlayer,
                                    bool switchIfPossible, AuthCallback done) {
  Authenticate(Json{{"@type", "FacebookConnectRequest"},
                    {"accessToken", accessToken.Reveal()},
                    {"doNotLinkToCurrentPlayer", doNotLinkToCurrentPlayer},
                    {"switchIfPossible", switchIfPossible}}
                   .dump(),
               SignInKind::Facebook, std::move(done));
}

void BackendClient::ConnectGoogle(const SecretText& serverAuthCode, bool doNotLinkToCurrentPlayer,
                                  bool switchIfPossible, AuthCallback done) {
  Authenticate(Json{{"@type", "GooglePlusConnectRequest"},
                    {"code", serverAuthCode.Reveal()},
                    {"doNotLinkToCurrentPlayer", doNotLinkToCurrentPlayer},
                    {"switchIfPossible", switchIfPossible}}
                   .dump(),
               SignInKind::Google, std::move(done));
}

void BackendClient::RegisterPush(const std::string& deviceOS, const SecretText& pushId,
                                 std::function<void(const BackendReply&)> done) {
  SendRequest(
      Json{{"@type", "PushRegistrationRequest"}, {"deviceOS", deviceOS}, {"pushId", pushId.Reveal()}}.dump(),
      0, std::move(done));
}

void BackendClient::LeaderboardData(const std::string& shortCode, int entryCount, bool durable,
                                    std::function<void(bool, const std::vector<LeaderboardEntry>&)> done) {
  Json request = {{"@type", "LeaderboardDataRequest"},
                  {"leaderboardShortCode", shortCode},
                  {"entryCount", entryCount},
                  {"durable", durable}};
  SendRequest(request.dump(), 0, [done = std::move(done)](const BackendReply& reply) {
    std::vector<LeaderboardEntry> entries;
    if (!reply.HasErrors()) {
      // BackendReply hides its JSON type, so the member comes as text and is parsed again. Without
      // "data" the list is empty but ok is still true: ok says only that the reply had no errors.
      Json data = Json::parse(reply.GetJsonText("data").value_or("[]"), nullptr, false);
      if (data.is_array())
        for (const Json& row : data) {
          if (!row.is_object()) continue;
          LeaderboardEntry e;
          e.rank = row.value("rank", 0);
          e.userName = row.value("userName", "");
          e.userId = row.value("userId", "");
          // A value may come as a number or as a string: 1500 and "1500" both give the text 1500.
          // Using dump() for both would leave the quotes on the string.
          auto text = [&row](const char* name) {
            auto it = row.find(name);
            if (it == row.end()) return std::string();
            return it->is_string() ? it->get<std::string>() : it->dump();
          };
          e.SCORE = text("SCORE");
          e.URL_IMAGE = text("URL_IMAGE");
          entries.push_back(std::move(e));
        }
    }
    if (done) done(!reply.HasErrors(), entries);
  });
}

// JSON text cannot carry raw bytes, so the file goes as Base64, which grows it by a third: 3000
// bytes become 4000 characters.
void BackendClient::UploadFile(const std::string& fileName, const std::vector<std::uint8_t>& bytes,
                               std::function<void(const BackendReply&)> done) {
  SendRequest(
      Json{{"@type", "UploadFileRequest"}, {"fileName", fileName}, {"data", Base64::Encode(bytes)}}.dump(), 0,
      [this, done = std::move(done)](const BackendReply& reply) {
        if (done) done(reply);
        if (!reply.HasErrors()) PollMessages();  // the upload-complete message waits there
      });
}

void BackendClient::DownloadFile(const std::string& fileName,
                                 std::function<void(bool, const std::vector<std::uint8_t>&)> done) {
  SendRequest(Json{{"@type", "DownloadFileRequest"}, {"fileName", fileName}}.dump(), 0,
              [done = std::move(done)](const BackendReply& reply) {
                std::optional<std::vector<std::uint8_t>> bytes;
                if (!reply.HasErrors()) bytes = Base64::Decode(reply.GetString("data").value_or(""));
                // An error reply leaves bytes unset, so done gets false and an empty vector rather
                // than no call.
                if (done) done(bytes.has_value(), bytes ? *bytes : std::vector<std::uint8_t>{});
              });
}

void BackendClient::PollMessages() {
  if (!signedIn()) return;
  SendRequest(Json{{"@type", "ServerMessagesRequest"}, {"after", lastMessageId_}}.dump(), 0,
              [this](const BackendReply& reply) {
                if (reply.HasErrors()) return;
                Json messages = Json::parse(reply.GetJsonText("messages").value_or("[]"), nullptr, false);
                if (!messages.is_array()) return;
                for (const Json& m : messages) {
                  if (!m.is_object()) continue;
                  // The highest id seen is where the next poll starts: from 7, ids 9 and 8 leave
                  // it at 9. It moves before the event is raised, so a handler that polls again
                  // does not ask for this message twice. A message without an integer id is still
                  // raised but does not move it.
                  if (auto id = m.find("messageId"); id != m.end() && id->is_number_integer())
                    lastMessageId_ = std::max(lastMessageId_, id->get<std::int64_t>());
                  BackendMessage message;
                  message.type = m.value("@type", "");
                  message.uploadId = m.value("uploadId", "");
                  message.title = m.value("title", "");
                  message.body = m.value("body", "");
                  message.from = m.value("from", "");
                  if (message.type == "UploadCompleteMessage") uploadComplete.Raise(message);
                  if (message.type == "PushMessage") pushMessage.Raise(message);
                }
              });
}

void BackendClient::StartPolling(double seconds) {
  const bool running = pollSeconds_ > 0;
  pollSeconds_ = seconds;
  // The first poll comes after the interval, not at once. While polling runs, a call only changes
  // pollSeconds_: going from 30 to 10, the tick already queued keeps its 30 and the following ones
  // come 10 apart.
  if (!running && seconds > 0) scope_->PostAfter(seconds, [this] { PollTick(); });
}

void BackendClient::PollTick() {
  PollMessages();
  // Booked even when PollMessages found no session, so polling picks up by itself after a sign-in.
  // The wait counts from the sending, not from the reply.
  if (pollSeconds_ > 0) scope_->PostAfter(pollSeconds_, [this] { PollTick(); });
}
