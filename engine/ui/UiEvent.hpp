#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Event.hpp"

// The event of a UI control (a click, a value change). Besides Subscribe, AddListener keeps the
// subscription inside the event, so a scene can wire a button once and forget it; a listener
// that names an owner ends with that owner.
template <typename... Args>
class UiEvent : public Event<Args...> {
 public:
  void AddListener(std::function<void(Args...)> handler) {
    kept_.push_back(this->Subscribe(std::move(handler)));
  }
  void AddListener(const Object& owner, std::function<void(Args...)> handler) {
    kept_.push_back(this->Subscribe(owner, std::move(handler)));
  }
  void RemoveAllListeners() {
    kept_.clear();
    this->Clear();
  }
  void Invoke(Args... args) const { this->Raise(args...); }

 private:
  std::vector<Subscription> kept_;
};
