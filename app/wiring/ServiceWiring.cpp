/*
 * Builds the service objects and ties them together. Connect reads the mode setting and the
 * signing key first, so settings and the secure store must be usable before it runs. It then picks
 * one transport, wraps it in a client, registers identity, image decoding and push with Services,
 * and starts polling last. One key serves both ends of embedded sign-in: the identity provider
 * signs with it, and the embedded transport is given its public half.
 */
#include "app/wiring/ServiceWiring.hpp"

#include <chrono>

#include "app/wiring/EmbeddedTransport.hpp"
#include "backend/IdentityToken.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Settings.hpp"
#include "engine/render/PngCodec.hpp"
#include "engine/services/LocalIdentityProvider.hpp"
#include "engine/services/LocalPushService.hpp"
#include "engine/services/SecureStore.hpp"
#include "engine/services/Services.hpp"
#include "engine/services/WebClient.hpp"
#include "engine/services/backend/BackendClient.hpp"
#include "engine/services/backend/HttpBackendTransport.hpp"

namespace {
constexpr const char* kSigningKeyEntry = "identity.signingKey";
constexpr std::int64_t kTokenLifetimeSeconds = 3600;
constexpr double kMessagePollSeconds = 5;

// The local identity provider's signing key: made at random once per installation and kept in the secure
// store. The embedded backend trusts its public key; a server trusts only the keys of its key file.
std::string LocalSigningKey() {
  SecureStore& secure = Services::Secure();
  if (auto kept = secure.Get(kSigningKeyEntry)) {
    try {
      // The derived public key is thrown away: the call is a test of the kept text. It throws for
      // a text that is no signing key, and the catch then lets control fall through to replace the
      // entry.
      backend::IdentityPublicKey(kept->Reveal());
      return kept->Reveal();
    } catch (const std::exception&) {
      Log::Error("signin: the kept identity signing key is unreadable; making a new one");
    }
  }
  std::string key = backend::NewIdentitySigningKey();
  secure.Set(kSigningKeyEntry, SecretText(key));
  return key;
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
  // Both sides are widened before the multiplication, so the product is not computed in a narrower
  // type. A 1000 by 1000 picture passes a limit of 1000000, and 1001 by 1000 is refused with `out`
  // left as it was.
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

std::string ServiceWiring::DefaultStorePath() {
  return (Paths::UserDataDir() / "backend.db").string();
}

std::shared_ptr<EmbeddedTransport> ServiceWiring::Connect(const std::string& storePath) {
  const std::string mode = Settings::GetString("backend.mode", "embedded");
  const bool embedded = mode != "http";
  if (mode != "http" && mode != "embedded")
    Log::Error("unknown backend.mode \"", mode, "\"; using the embedded one");
  const std::string signingKey = LocalSigningKey();

  // Stays null in "http" mode and is also the return value, so a caller must expect null there.
  std::shared_ptr<EmbeddedTransport> local;
  std::shared_ptr<BackendTransport> transport;
  if (embedded) {
    local = std::make_shared<EmbeddedTransport>(storePath, std::vector{backend::IdentityPublicKey(signingKey)});
    transport = local;
  } else {
    transport =
        std::make_shared<HttpBackendTransport>(Settings::GetString("backend.url", "http://127.0.0.1:8470"));
  }
  auto client = std::make_shared<BackendClient>(transport);
  Services::SetBackend(client);

  // The expiry is worked out at each signing, not when the provider is made: a token signed at
  // second 10000 expires at 13600.
  auto identity = std::make_shared<LocalIdentityProvider>(
      [key = SecretText(signingKey)](const std::string& provider, const std::string& subject,
                                     const std::string& name) -> std::string {
        return backend::SignIdentityToken({provider, subject, name, Now() + kTokenLifetimeSeconds}, key.Reveal());
      });
  Services::SetFacebook(identity);
  Services::SetGoogle(identity);
  Services::Web().SetImageDecoder(&DecodePng);

  auto push = std::make_shared<LocalPushService>();
  Services::SetPush(push);
  Feed() = std::make_shared<PushFeed>();
  // The handler holds the push service weakly, so the subscription does not keep it alive; a
  // message arriving after it is gone is dropped. Subscribing comes before StartPolling so that a
  // handler is in place when polling begins.
  std::weak_ptr<LocalPushService> weakPush = push;
  Feed()->subscription = client->pushMessage.Subscribe([weakPush](const BackendMessage& m) {
    if (auto p = weakPush.lock()) p->Deliver({m.from, m.title, m.body, "", "", {}});
  });
  client->StartPolling(kMessagePollSeconds);
  return local;
}
