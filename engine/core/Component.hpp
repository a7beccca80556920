#pragma once
#include <any>
#include <cstdint>
#include <string_view>

#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"

class GameObject;
class Transform;
class Engine;
class Collider2D;
struct Collision2D;

// A part of a GameObject. Behaviour adds the engine's calls; plain data components use Component.
class Component : public Object {
 public:
  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  template <typename T>
  T* GetComponent() const;
  // This component as a behaviour, or null: for the engine's hot loops, where a dynamic_cast per
  // object and call would cost.
  Behaviour* asBehaviour() const { return behaviour_; }

 private:
  friend class GameObject;
  friend class Behaviour;
  GameObject* gameObject_ = nullptr;
  Behaviour* behaviour_ = nullptr;
};

// The calls the engine makes on a component, each at one point of the frame (see Engine.hpp).
class Behaviour : public Component {
 public:
  Behaviour() { behaviour_ = this; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;

  // Once, when the object is first active (also when this behaviour is disabled).
  virtual void Awake() {}
  // Each time the behaviour becomes active and enabled.
  virtual void OnEnable() {}
  // Once, before the first FixedUpdate or Update that it takes part in.
  virtual void Start() {}
  // Every frame while active and enabled.
  virtual void Update() {}
  // Every fixed step, before the physics step.
  virtual void FixedUpdate() {}
  // Every frame after every Update and the routines.
  virtual void LateUpdate() {}
  // Each time it stops being active and enabled (also before it is destroyed).
  virtual void OnDisable() {}
  // When its object is destroyed, if it was ever awake.
  virtual void OnDestroy() {}

  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  // SendMessage(name, arg) on its object.
  virtual void OnMessage(std::string_view /*name*/, const std::any& /*arg*/) {}

  // Contact reports after each physics step. These empty forms note that the behaviour does
  // not listen for their kind, and the physics layer reports that kind to it no more.
  virtual void OnTriggerEnter2D(Collider2D& other);
  virtual void OnTriggerStay2D(Collider2D& other);
  virtual void OnTriggerExit2D(Collider2D& other);
  virtual void OnCollisionEnter2D(const Collision2D& collision);
  virtual void OnCollisionStay2D(const Collision2D& collision);
  virtual void OnCollisionExit2D(const Collision2D& collision);
  enum ContactKind : std::uint8_t {
    kTriggerEnter = 1,
    kTriggerStay = 2,
    kTriggerExit = 4,
    kCollisionEnter = 8,
    kCollisionStay = 16,
    kCollisionExit = 32,
  };
  // False once its empty form above has run for that kind.
  bool Hears(ContactKind kind) const { return (deaf_ & kind) == 0; }
  virtual void OnParticleCollision(GameObject& /*other*/) {}
  // A renderer of its object came into or left a camera's view.
  virtual void OnBecameVisible() {}
  virtual void OnBecameInvisible() {}

  // Starts a routine hosted by this behaviour; it runs at once up to its first wait.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle& handle);
  void StopAllRoutines();

  Engine& engine() const;

 private:
  friend class GameObject;
  friend class Engine;
  bool enabled_ = true;
  bool awoken_ = false;
  bool on_ = false;  // OnEnable called and OnDisable not yet
  bool started_ = false;
  std::uint8_t deaf_ = 0;  // ContactKind bits it does not listen for
};
