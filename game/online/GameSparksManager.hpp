#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"

namespace game {

// The persistent backend account: authenticates the device each time the backend reports that
// it is available.
class GameSparksManager : public Behaviour {
 public:
  static inline GameSparksManager* instance = nullptr;

  void OnAvailable(bool available);
  void Awake() override;
  void OnDestroy() override;

 private:
  Subscription availability_;
};

}  // namespace game
