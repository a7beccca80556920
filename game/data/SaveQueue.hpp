#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Routine.hpp"

class Behaviour;
class BackendReply;

namespace game {

// One save waiting for the backend: a server event whose document texts were taken when the save
// was asked for.
struct PendingSave {
  std::string key;         // a newer save with the same key replaces this one
  std::string owner;       // backend id of the player it belongs to; "" for whoever is signed in
  std::string shortCode;   // one of the save events
  std::string attributes;  // JSON object: a text, a number or a document per attribute
  std::uint64_t id = 0;    // order of arrival, this run only
};

// The one ordered path of every save. Saves leave in the order they were asked for, each behind
// its own connectivity probe, and only while the backend session is their owner's. A save that
// cannot go (no connection, backend unreachable) stays, also in a file of the user data folder so
// a restart keeps it, and is tried again 1 s later, then 2, 4 ... up to every 30 s; any
// successful probe of another request sends the waiting saves first.
class SaveQueue {
 public:
  static constexpr float kFirstRetrySeconds = 1.0f;
  static constexpr float kLongestRetrySeconds = 30.0f;

  // host runs the retry waits. The file (pending_saves.json in the user data folder) is read at
  // first use.
  explicit SaveQueue(Behaviour& host);
  SaveQueue(const SaveQueue&) = delete;
  SaveQueue& operator=(const SaveQueue&) = delete;

  static std::filesystem::path DefaultPath();

  // The event of a store receipt's claim. A claim waits in the queue until onClaimAnswered is set,
  // which then hears its reply (the purchase grants on it), in this run or a later one.
  static constexpr const char* kClaimReceipt = "CLAIM_RECEIPT";
  static inline std::function<void(const PendingSave& claim, const BackendReply& reply)> onClaimAnswered;

  // Queues the save (an older one with the same key leaves the queue) and starts sending; a
  // failed probe of this attempt opens the lost-connection panel. True when the save is kept on
  // the device (false: dropped, or kept only while the game runs).
  bool Add(std::string key, std::string owner, std::string shortCode, std::string attributesJson);
  // Runs action once the signed-in player's saves are through: at once when none wait. When they
  // cannot go, the lost-connection panel opens and the action is dropped, as after a failed probe.
  void AfterSaves(std::function<void()> action);

  const std::vector<PendingSave>& pending();

 private:
  bool sending() const { return inFlight_ != 0 || probing_; }
  void EnsureLoaded();
  void Load();
  bool Persist();
  bool Sendable(const PendingSave& save) const;
  const PendingSave* NextSendable();
  void ReportStranded(const PendingSave& save);
  void Drain(bool asked);
  void Send(std::uint64_t id, bool asked);
  void AnswerClaim(std::uint64_t id, const BackendReply& reply);
  void Done(std::uint64_t id);
  void Failed(bool asked);
  void RunWaiters();
  Routine RetryLater(float seconds);

  Behaviour& host_;
  std::filesystem::path path_;
  bool loaded_ = false;
  std::vector<PendingSave> saves_;
  std::vector<std::function<void()>> waiters_;
  std::set<std::uint64_t> reportedStranded_;
  std::uint64_t nextId_ = 1;
  std::uint64_t inFlight_ = 0;
  bool probing_ = false;
  bool askedWhileBusy_ = false;
  bool retryPending_ = false;
  float backoff_ = kFirstRetrySeconds;
};

}  // namespace game
