/*
 * Components join an object through Attach, which links them back to it, stores them and registers
 * behaviours with the engine. SetEnabled and SetActive flip one flag and leave the consequences to
 * RefreshActivation, which is not called while constructing_ is set. The default contact handlers
 * record that a behaviour does not listen; that record, like a new component, moves the roster
 * count on.
 */
#include "engine/core/GameObject.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/ListenerRoster.hpp"

Transform& Component::transform() const {
  return gameObject_->transform();
}

void Behaviour::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  GameObject& object = gameObject();
  if (!object.constructing_) object.engine().RefreshActivation(object);
}

bool Behaviour::isActiveAndEnabled() const {
  return on_;
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  return engine().StartRoutine(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle& handle) {
  if (handle) engine().StopRoutine(handle);
  handle = {};
}

void Behaviour::StopAllRoutines() {
  engine().StopRoutinesOf(*this);
}

namespace {
void Deafen(std::uint8_t& deaf, Behaviour::ContactKind kind) {
  // Just the first call for a kind moves the count on; otherwise each unheard contact would
  // outdate the listener caches.
  if (deaf & kind) return;
  deaf |= kind;
  listener_roster::Changed();
}
}  // namespace

// An override must not call these versions, or it marks itself deaf to that kind.
void Behaviour::OnTriggerEnter2D(Collider2D& /*other*/) { Deafen(deaf_, kTriggerEnter); }
void Behaviour::OnTriggerStay2D(Collider2D& /*other*/) { Deafen(deaf_, kTriggerStay); }
void Behaviour::OnTriggerExit2D(Collider2D& /*other*/) { Deafen(deaf_, kTriggerExit); }
void Behaviour::OnCollisionEnter2D(const Collision2D& /*collision*/) { Deafen(deaf_, kCollisionEnter); }
void Behaviour::OnCollisionStay2D(const Collision2D& /*collision*/) { Deafen(deaf_, kCollisionStay); }
void Behaviour::OnCollisionExit2D(const Collision2D& /*collision*/) { Deafen(deaf_, kCollisionExit); }

Engine& Behaviour::engine() const {
  return gameObject().engine();
}

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
  // Components go in the order they were added. A cleared slot holds null, which the dynamic_cast
  // in GetComponent passes over.
  for (auto& component : components_) component.reset();
}

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->gameObject().activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (!constructing_) engine_->RefreshActivation(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  // The back pointer is set before the engine hears of the component, because gameObject() and
  // engine() go through it.
  component->gameObject_ = this;
  Component* raw = component.get();
  components_.push_back(std::move(component));
  listener_roster::Changed();
  if (auto* behaviour = dynamic_cast<Behaviour*>(raw)) {
    engine_->Register(*behaviour);
    if (!constructing_) engine_->RefreshActivation(*this);
  }
}

void GameObject::SendMessage(std::string_view name, const std::any& arg) {
  if (destroyed_) return;
  // Indexing and rereading the size keep the loop valid when a handler adds a component; a
  // behaviour added that way gets the message too.
  for (std::size_t i = 0; i < components_.size(); ++i)
    if (auto* behaviour = dynamic_cast<Behaviour*>(components_[i].get())) behaviour->OnMessage(name, arg);
}
