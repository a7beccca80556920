/*
 * Keeps one backend connection manager alive across scenes, starts the client and requests device
 * authentication at each availability report.
 */
#include "game/online/GameSparksManager.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/services/Services.hpp"
#include "engine/services/backend/BackendClient.hpp"

namespace game {

void GameSparksManager::Awake() {
  // A duplicate leaves before subscribing, so one report does not authenticate twice.
  if (instance && instance != this) {
    engine().Destroy(gameObject());
    return;
  }
  instance = this;
  engine().DontDestroyOnLoad(gameObject());
  BackendClient& client = Services::Backend();
  // Subscribed before Start, so that the first report is not missed.
  availability_ = client.availability.Subscribe(*this, [this](bool available) { OnAvailable(available); });
  client.Start();
}

void GameSparksManager::OnDestroy() {
  // A destroyed duplicate must not clear the survivor's pointer.
  if (instance == this) instance = nullptr;
}

void GameSparksManager::OnAvailable(bool) {
  // Whatever the report says; the client keeps a provider session over a device one.
  Services::Backend().AuthenticateDevice([](const BackendClient::AuthResult& result) {
    if (result.ok)
      Log::Info("Device Authenticated...");
    else
      Log::Warning("Error Authenticating Device... ", result.error);
  });
}

}  // namespace game
