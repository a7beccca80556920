/*
 * Keeps one registry of service pointers and fills each slot on demand: a getter returns what its
 * slot holds or makes the default first, and a setter replaces the slot. Completions travel
 * through one shared queue, which the dispatcher added by Attach runs frame by frame, so Attach
 * must come before any callback is expected. The slots have no lock, so getters, setters and Reset
 * belong on one thread.
 */
#include "engine/services/Services.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Settings.hpp"
#include "engine/services/HttpWebClient.hpp"
#include "engine/services/LocalAds.hpp"
#include "engine/services/LocalAnalytics.hpp"
#include "engine/services/LocalIdentityProvider.hpp"
#include "engine/services/LocalNotifications.hpp"
#include "engine/services/LocalPushService.hpp"
#include "engine/services/LocalStore.hpp"
#include "engine/services/LocalWebClient.hpp"
#include "engine/services/SecureStore.hpp"
#include "engine/services/ServiceDispatcher.hpp"
#include "engine/services/backend/BackendClient.hpp"

namespace {
// A null slot means "not made yet", so setting a service to null brings its default back at the
// next use.
struct Registry {
  std::shared_ptr<WebClient> web;
  std::shared_ptr<FacebookSignIn> facebook;
  std::shared_ptr<GoogleSignIn> google;
  std::shared_ptr<PushService> push;
  std::shared_ptr<AnalyticsService> analytics;
  std::shared_ptr<NotificationService> notifications;
  std::shared_ptr<StoreService> store;
  std::shared_ptr<AdService> ads;
  std::shared_ptr<SecureStore> secure;
  std::shared_ptr<BackendClient> backend;
};

// Built at the first call, so it does not depend on the order in which other files' statics are
// initialised.
Registry& registry() {
  static Registry instance;
  return instance;
}

// Both identity providers stand on one local provider unless set apart.
void MakeLocalIdentity() {
  // Only empty slots are filled, so a provider set earlier stays: with Google set, asking for
  // Facebook leaves Google untouched. With both empty, the two slots share one object and whatever
  // state it keeps.
  auto local = std::make_shared<LocalIdentityProvider>();
  if (!registry().facebook) registry().facebook = local;
  if (!registry().google) registry().google = local;
}

std::shared_ptr<WebClient> MakeWeb() {
  // Read only when the web slot is filled, so a later change of the setting has no effect on a
  // client already made.
  const std::string mode = Settings::GetString("net.webClient", "local");
  if (mode == "http") return std::make_shared<HttpWebClient>(Services::SharedQueue());
  if (mode != "local") Log::Error("services: unknown net.webClient \"", mode, "\"; using the local one");
  return std::make_shared<LocalWebClient>();
}

// The maker runs only for an empty slot. The returned reference does not own the service: it lasts
// while the slot or another owner holds it.
template <typename T, typename Make>
T& Get(std::shared_ptr<T>& slot, Make make) {
  if (!slot) slot = make();
  return *slot;
}
}  // namespace

void Services::Attach(Engine& engine) {
  // A second dispatcher on the same queue would run and admit it twice a frame.
  if (!engine.GetSystem<ServiceDispatcher>()) engine.AddSystem<ServiceDispatcher>(SharedQueue());
}

void Services::Reset() {
  // Services go first: an HTTP worker may still post while it stops.
  registry() = Registry{};
  // The queue is emptied, not replaced, because the dispatcher and the services' scopes hold
  // pointers to this same object.
  Queue().Clear();
}

std::shared_ptr<ServiceQueue> Services::SharedQueue() {
  // Shared ownership lets a dispatcher or service that outlives this static at exit still reach
  // the queue.
  static std::shared_ptr<ServiceQueue> queue = std::make_shared<ServiceQueue>();
  return queue;
}

ServiceQueue& Services::Queue() {
  return *SharedQueue();
}

WebClient& Services::Web() {
  return Get(registry().web, MakeWeb);
}
FacebookSignIn& Services::Facebook() {
  // Not done through Get, because one call may fill both identity slots.
  if (!registry().facebook) MakeLocalIdentity();
  return *registry().facebook;
}
GoogleSignIn& Services::Google() {
  if (!registry().google) MakeLocalIdentity();
  return *registry().google;
}
PushService& Services::Push() {
  return Get(registry().push, [] { return std::make_shared<LocalPushService>(); });
}
AnalyticsService& Services::Analytics() {
  return Get(registry().analytics, [] { return std::make_shared<LocalAnalytics>(); });
}
NotificationService& Services::Notifications() {
  return Get(registry().notifications, [] { return std::make_shared<LocalNotifications>(); });
}
StoreService& Services::Store() {
  // Making the store also makes the secure store when its slot is empty.
  return Get(registry().store,
             [] { return std::make_shared<LocalStore>(LocalStore::ConfiguredSecret(Secure())); });
}
AdService& Services::Ads() {
  return Get(registry().ads, [] { return std::make_shared<LocalAds>(); });
}
SecureStore& Services::Secure() {
  return Get(registry().secure, [] { return std::make_shared<SecureStore>(SecureStore::DefaultPath()); });
}

BackendClient& Services::Backend() {
  return Get(registry().backend, [] { return std::make_shared<BackendClient>(nullptr); });
}

// As with the other setters, the registry lets go of the old service at once, so a reference taken
// earlier from the getter may dangle. Set services before other code takes hold of them.
void Services::SetWeb(std::shared_ptr<WebClient> service) {
  registry().web = std::move(service);
}
// Changes Facebook alone: Google keeps its provider, even one the two shared until now.
void Services::SetFacebook(std::shared_ptr<FacebookSignIn> service) {
  registry().facebook = std::move(service);
}
void Services::SetGoogle(std::shared_ptr<GoogleSignIn> service) {
  registry().google = std::move(service);
}
void Services::SetPush(std::shared_ptr<PushService> service) {
  registry().push = std::move(service);
}
void Services::SetAnalytics(std::shared_ptr<AnalyticsService> service) {
  registry().analytics = std::move(service);
}
void Services::SetNotifications(std::shared_ptr<NotificationService> service) {
  registry().notifications = std::move(service);
}
void Services::SetStore(std::shared_ptr<StoreService> service) {
  registry().store = std::move(service);
}
void Services::SetAds(std::shared_ptr<AdService> service) {
  registry().ads = std::move(service);
}
// A purchase store already made keeps the secret it was built with, so call this before the first
// Store().
void Services::SetSecure(std::shared_ptr<SecureStore> store) {
  registry().secure = std::move(store);
}
// Null does not leave the slot unusable: the next Backend() makes a BackendClient without a client
// again.
void Services::SetBackend(std::shared_ptr<BackendClient> client) {
  registry().backend = std::move(client);
}
