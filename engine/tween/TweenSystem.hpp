#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Engine.hpp"

class TweenCore;

// Plays every tween after LateUpdate, in the order they were made. A tween made during a frame
// starts in the next one; a tween whose target or link is gone is dropped without callbacks.
class TweenSystem : public EngineSystem {
 public:
  // The engine's tween system, made on first use.
  static TweenSystem& Of(Engine& engine);

  void Add(std::shared_ptr<TweenCore> tween);
  void LateFrame() override;

  // Every tween played by the system (not the parts of sequences), until it is killed.
  void ForEach(const std::function<void(TweenCore&)>& action);
  int activeCount() const;

 private:
  std::vector<std::shared_ptr<TweenCore>> tweens_;
};
