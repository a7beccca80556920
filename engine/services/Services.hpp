#pragma once
#include <memory>

class Engine;
class ServiceQueue;
class WebClient;
class FacebookSignIn;
class GoogleSignIn;
class PushService;
class AnalyticsService;
class NotificationService;
class StoreService;
class AdService;
class SecureStore;
class BackendClient;

// The one door to the phone's services: Services::Analytics().LogEvent("PLAY_PVP"). Each service
// is made on first use with its local default (no network needed) unless one was set; setters
// are for the composition root and tests. Callbacks run on the logic thread in a later frame,
// delivered by the dispatcher that Attach adds to the engine.
class Services {
 public:
  // Adds the dispatcher to the engine (once).
  static void Attach(Engine& engine);
  // Drops every service and every pending completion; the next use makes the defaults again.
  static void Reset();

  static ServiceQueue& Queue();
  static std::shared_ptr<ServiceQueue> SharedQueue();

  static WebClient& Web();
  static FacebookSignIn& Facebook();
  static GoogleSignIn& Google();
  static PushService& Push();
  static AnalyticsService& Analytics();
  static NotificationService& Notifications();
  static StoreService& Store();
  static AdService& Ads();
  static SecureStore& Secure();
  // With no client set, requests answer "unavailable"; the game sets the embedded or HTTP one.
  static BackendClient& Backend();

  static void SetWeb(std::shared_ptr<WebClient> service);
  static void SetFacebook(std::shared_ptr<FacebookSignIn> service);
  static void SetGoogle(std::shared_ptr<GoogleSignIn> service);
  static void SetPush(std::shared_ptr<PushService> service);
  static void SetAnalytics(std::shared_ptr<AnalyticsService> service);
  static void SetNotifications(std::shared_ptr<NotificationService> service);
  static void SetStore(std::shared_ptr<StoreService> service);
  static void SetAds(std::shared_ptr<AdService> service);
  static void SetSecure(std::shared_ptr<SecureStore> store);
  static void SetBackend(std::shared_ptr<BackendClient> client);
};
