#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/services/SecretText.hpp"
#include "engine/services/backend/BackendReply.hpp"

class BackendTransport;
class ServiceScope;

// A named server event with typed attributes:
//   LogEventRequest("LOAD_DATA_PUBLIC_USER").SetEventAttribute("PATH", "user").Send(onReply);
// The reply always comes on the logic thread in a later frame, never inside Send.
class LogEventRequest {
 public:
  explicit LogEventRequest(std::string eventKey);
  LogEventRequest& SetEventAttribute(const std::string& name, const std::string& text);
  LogEventRequest& SetEventAttribute(const std::string& name, const char* text);
  LogEventRequest& SetEventAttribute(const std::string& name, std::int64_t number);
  LogEventRequest& SetEventAttribute(const std::string& name, int number) {
    return SetEventAttribute(name, static_cast<std::int64_t>(number));
  }
  // A JSON document passed as an object; a text that is no JSON object fails the request.
  LogEventRequest& SetEventAttributeJson(const std::string& name, const std::string& jsonObjectText);
  LogEventRequest& SetMaxResponseTimeInMillis(long millis);
  void Send(std::function<void(const BackendReply&)> onReply);

  const std::string& eventKey() const { return eventKey_; }

 private:
  struct Body;
  std::string eventKey_;
  std::shared_ptr<Body> body_;
  long maxResponseMillis_ = 0;
  std::string fault_;
};

struct LeaderboardEntry {
  int rank = 0;
  std::string userName;
  std::string userId;
  std::string SCORE;
  std::string URL_IMAGE;
};

struct BackendMessage {
  std::string type;  // "UploadCompleteMessage", "PushMessage"
  std::string uploadId;
  std::string title;
  std::string body;
  std::string from;
};

// The client of the backend service: sign-in, server events, the leaderboard, the player's cloud
// file and the server's messages. The session token stays inside the client.
class BackendClient {
 public:
  explicit BackendClient(std::shared_ptr<BackendTransport> transport);
  ~BackendClient();
  BackendClient(const BackendClient&) = delete;
  BackendClient& operator=(const BackendClient&) = delete;

  // Reports that the service can be reached (true) or not; the first report comes a frame
  // after Start.
  Event<bool> availability;
  Event<const BackendMessage&> uploadComplete;
  Event<const BackendMessage&> pushMessage;
  void Start();

  struct AuthResult {
    bool ok = false;
    std::string error;
    std::string userId;
    std::string displayName;
    bool newPlayer = false;
  };
  using AuthCallback = std::function<void(const AuthResult&)>;
  // The device's id is a secret kept in the secure store. A device sign-in does not replace a
  // session already connected to an identity provider.
  void AuthenticateDevice(AuthCallback done);
  void ConnectFacebook(const SecretText& accessToken, bool doNotLinkToCurrentPlayer, bool switchIfPossible,
                       AuthCallback done);
  void ConnectGoogle(const SecretText& serverAuthCode, bool doNotLinkToCurrentPlayer, bool switchIfPossible,
                     AuthCallback done);
  void RegisterPush(const std::string& deviceOS, const SecretText& pushId,
                    std::function<void(const BackendReply&)> done);
  void LeaderboardData(const std::string& shortCode, int entryCount, bool durable,
                       std::function<void(bool ok, const std::vector<LeaderboardEntry>&)> done);
  void UploadFile(const std::string& fileName, const std::vector<std::uint8_t>& bytes,
                  std::function<void(const BackendReply&)> done);
  void DownloadFile(const std::string& fileName,
                    std::function<void(bool ok, const std::vector<std::uint8_t>& bytes)> done);
  // Fetches the server's messages for this player and raises their events.
  void PollMessages();
  // Polls every `seconds` of real time from now on, while signed in.
  void StartPolling(double seconds);

  bool signedIn() const { return !session_.empty(); }
  bool providerSession() const { return providerSession_; }
  const std::string& userId() const { return userId_; }

  // The raw door used by the requests above and by LogEventRequest. A request that the backend
  // answers NOT_AUTHENTICATED on a session (expired, or forgotten by the backend) signs in again
  // the way the last sign-in went, once, and is sent again; requests refused meanwhile wait for
  // that one sign-in. Only when it fails does the refusal reach done.
  void SendRequest(const std::string& requestJson, long maxResponseMillis,
                   std::function<void(const BackendReply&)> done);

 private:
  enum class SignInKind { None, Device, Facebook, Google };
  void Send(const std::string& requestJson, long maxResponseMillis, bool mayRenew,
            std::function<void(const BackendReply&)> done);
  void Authenticate(const std::string& requestJson, SignInKind kind, AuthCallback done);
  // Signs in again as the last sign-in did; then runs every request that waits for it.
  void Renew(std::function<void(bool renewed)> resend);
  void SignInAgain(AuthCallback done);
  void PollTick();

  std::shared_ptr<BackendTransport> transport_;
  std::unique_ptr<ServiceScope> scope_;
  SecretText session_;
  bool providerSession_ = false;
  std::string userId_;
  SignInKind lastSignIn_ = SignInKind::None;
  std::uint64_t sessionNumber_ = 0;  // counts the sessions this client was given
  bool renewing_ = false;
  std::vector<std::function<void(bool renewed)>> waitingForSession_;
  std::shared_ptr<bool> life_ = std::make_shared<bool>(true);
  double pollSeconds_ = 0;
  std::int64_t lastMessageId_ = 0;
};
