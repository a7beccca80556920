#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.hpp"

// Ends a subscription when it goes out of scope (or on Reset).
class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
  Subscription(Subscription&& o) noexcept : cancel_(std::exchange(o.cancel_, nullptr)) {}
  Subscription& operator=(Subscription&& o) noexcept {
    if (this != &o) {
      Reset();
      cancel_ = std::exchange(o.cancel_, nullptr);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }

  void Reset() {
    if (cancel_) std::exchange(cancel_, nullptr)();
  }
  bool Active() const { return cancel_ != nullptr; }

 private:
  std::function<void()> cancel_;
};

// A multicast event. A subscription ends when its Subscription is reset or destroyed, or when
// the owner object it names is destroyed. Handlers may subscribe and unsubscribe while the
// event is being raised: a raise works on the list as it stood when it began, and skips
// handlers removed meanwhile.
template <typename... Args>
class Event {
  struct Slot {
    std::uint64_t id;
    bool owned;
    std::weak_ptr<LifeToken> owner;
    std::function<void(Args...)> handler;
    bool removed = false;
  };
  using SlotList = std::vector<std::shared_ptr<Slot>>;
  struct State {
    std::shared_ptr<const SlotList> slots = std::make_shared<SlotList>();
    std::uint64_t nextId = 1;
  };

 public:
  [[nodiscard]] Subscription Subscribe(std::function<void(Args...)> handler) {
    return Add(false, {}, std::move(handler));
  }
  [[nodiscard]] Subscription Subscribe(const Object& owner, std::function<void(Args...)> handler) {
    return Add(true, owner.Life(), std::move(handler));
  }

  void Raise(Args... args) const {
    std::shared_ptr<const SlotList> snapshot = state_->slots;
    for (const auto& slot : *snapshot) {
      if (slot->removed) continue;
      if (slot->owned) {
        auto life = slot->owner.lock();
        if (!life || !life->alive) continue;
      }
      slot->handler(args...);
    }
  }
  void operator()(Args... args) const { Raise(args...); }

  std::size_t SubscriberCount() const {
    std::size_t n = 0;
    for (const auto& slot : *state_->slots) {
      if (slot->removed) continue;
      if (slot->owned) {
        auto life = slot->owner.lock();
        if (!life || !life->alive) continue;
      }
      ++n;
    }
    return n;
  }
  void Clear() {
    for (const auto& slot : *state_->slots) slot->removed = true;
    state_->slots = std::make_shared<SlotList>();
  }

 private:
  Subscription Add(bool owned, std::weak_ptr<LifeToken> owner, std::function<void(Args...)> handler) {
    auto slot = std::make_shared<Slot>(Slot{state_->nextId++, owned, std::move(owner), std::move(handler)});
    auto next = std::make_shared<SlotList>();
    // Drop slots whose owners are gone while we copy anyway.
    for (const auto& s : *state_->slots) {
      if (s->owned && s->owner.expired()) continue;
      next->push_back(s);
    }
    next->push_back(slot);
    state_->slots = std::move(next);
    std::weak_ptr<State> weakState = state_;
    std::weak_ptr<Slot> weakSlot = slot;
    return Subscription([weakState, weakSlot] {
      auto state = weakState.lock();
      auto s = weakSlot.lock();
      if (!state || !s) return;
      s->removed = true;
      auto next = std::make_shared<SlotList>();
      for (const auto& other : *state->slots)
        if (other != s) next->push_back(other);
      state->slots = std::move(next);
    });
  }

  std::shared_ptr<State> state_ = std::make_shared<State>();
};
