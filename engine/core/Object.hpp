#pragma once
#include <memory>

// Everything the engine owns and can destroy. Each object carries a life token so that a
// Handle, a routine or a subscription can tell that its target is gone instead of touching it.
struct LifeToken {
  bool alive = true;
};

class Object {
 public:
  Object() : life_(std::make_shared<LifeToken>()) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { life_->alive = false; }

  bool IsAlive() const { return life_->alive; }
  std::weak_ptr<LifeToken> Life() const { return life_; }

 protected:
  friend class Engine;
  void MarkDead() { life_->alive = false; }

 private:
  std::shared_ptr<LifeToken> life_;
};

// A weak reference to an engine object: Get() is null once the object is destroyed.
template <typename T>
class Handle {
 public:
  Handle() = default;
  Handle(T* object) : ptr_(object) {  // NOLINT: implicit from a live pointer reads naturally
    if (object) life_ = static_cast<const Object*>(object)->Life();
  }

  T* Get() const {
    if (!ptr_) return nullptr;
    auto life = life_.lock();
    return life && life->alive ? ptr_ : nullptr;
  }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Handle& o) const { return Get() == o.Get(); }
  void Reset() {
    ptr_ = nullptr;
    life_.reset();
  }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<LifeToken> life_;
};
