#include "app/wiring/ServiceWiring.hpp"

#include <chrono>

#include "app/wiring/EmbeddedTransport.hpp"
#include "backend/IdentityToken.hpp"
#include "backend/Settings.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Settings.hpp"
#include "engine/render/PngCodec.hpp"
#include "engine/services/LocalIdentityProvider.hpp"
#include "engine/services/LocalPushService.hpp"
#include "engine/services/RandomId.hpp"
#include "engine/services/SecureStore.hpp"
#include "engine/services/Services.hpp"
#include "engine/services/WebClient.hpp"
#include "engine/services/backend/BackendClient.hpp"
#include "engine/services/backend/HttpBackendTransport.hpp"

namespace {
constexpr const char* kSecretKey = "identity.secret";
constexpr std::int64_t kTokenLifetimeSeconds = 3600;
constexpr double kMessagePollSeconds = 5;

// The key the local provider signs with and the backend verifies with. A deployment sets it;
// a player's own embedded backend makes one per installation and keeps it in the secure store.
std::string IdentitySecret(bool embedded) {
  std::string secret = Settings::GetString(kSecretKey);
  if (!secret.empty() || !embedded) return secret;
  SecureStore& secure = Services::Secure();
  if (auto kept = secure.Get(kSecretKey)) return kept->Reveal();
  secret = RandomHex(32);
  secure.Set(kSecretKey, SecretText(secret));
  return secret;
}

std::int64_t Now() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

bool DecodePng(std::string_view bytes, std::size_t maxPixels, RgbaImage& out, std::string& error) {
  auto picture = PngCodec::Decode(
      std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  if (!picture) {
    error = "not a PNG picture";
    return false;
  }
  if (static_cast<std::size_t>(picture->width()) * static_cast<std::size_t>(picture->height()) > maxPixels) {
    error = "the picture is too large";
    return false;
  }
  out.width = picture->width();
  out.height = picture->height();
  out.pixels = picture->pixels();
  return true;
}

// Keeps the push feed alive for as long as the services are.
struct PushFeed {
  Subscription subscription;
};
std::shared_ptr<PushFeed>& Feed() {
  static std::shared_ptr<PushFeed> feed;
  return feed;
}
}  // namespace

void ServiceWiring::ApplySharedLimits(backend::Settings& settings) {
  const int maxDocumentBytes =
      Settings::GetInt("backend.maxDocumentBytes", static_cast<int>(settings.maxDocumentBytes));
  if (maxDocumentBytes > 0) settings.maxDocumentBytes = static_cast<std::size_t>(maxDocumentBytes);
}

std::string ServiceWiring::DefaultStorePath() {
  return (Paths::UserDataDir() / "backend.db").string();
}

std::shared_ptr<EmbeddedTransport> ServiceWiring::Connect(const std::string& storePath) {
  const std::string mode = Settings::GetString("backend.mode", "embedded");
  const bool embedded = mode != "http";
  if (mode != "http" && mode != "embedded")
    Log::Error("unknown backend.mode \"", mode, "\"; using the embedded one");
  const std::string secret = IdentitySecret(embedded);

  std::shared_ptr<EmbeddedTransport> local;
  std::shared_ptr<BackendTransport> transport;
  if (embedded) {
    local = std::make_shared<EmbeddedTransport>(storePath, secret);
    transport = local;
  } else {
    transport =
        std::make_shared<HttpBackendTransport>(Settings::GetString("backend.url", "http://127.0.0.1:8470"));
  }
  auto client = std::make_shared<BackendClient>(transport);
  Services::SetBackend(client);

  auto identity = std::make_shared<LocalIdentityProvider>([secret](const std::string& provider,
                                                                   const std::string& subject,
                                                                   const std::string& name) -> std::string {
    if (secret.empty()) return {};
    return backend::SignIdentityToken({provider, subject, name, Now() + kTokenLifetimeSeconds}, secret);
  });
  Services::SetFacebook(identity);
  Services::SetGoogle(identity);
  Services::Web().SetImageDecoder(&DecodePng);

  auto push = std::make_shared<LocalPushService>();
  Services::SetPush(push);
  Feed() = std::make_shared<PushFeed>();
  std::weak_ptr<LocalPushService> weakPush = push;
  Feed()->subscription = client->pushMessage.Subscribe([weakPush](const BackendMessage& m) {
    if (auto p = weakPush.lock()) p->Deliver({m.from, m.title, m.body, "", "", {}});
  });
  client->StartPolling(kMessagePollSeconds);
  return local;
}
