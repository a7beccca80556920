/*
 * Ties a transform and a list of owned components together and finds components by type, on the
 * object itself, down its children or up its parents. Searches use dynamic_cast over the list in
 * the order of attachment, so a base class or interface works as T. AddComponent builds the
 * component and passes it to Attach, which gives the object ownership and brings in the engine.
 * The templates that walk the hierarchy stand below the class, where GameObject is complete.
 */
#pragma once
#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"

class Engine;

// A scene object: a name, a tag, a layer, active or not, a transform and its components.
// Made by Engine::CreateGameObject or Engine::Instantiate and owned by the engine.
class GameObject : public Object {
 public:
  GameObject(Engine& engine, std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  // Pending destruction at the end of this frame.
  bool destroyed() const { return destroyed_; }

  template <typename T, typename... Args>
  T& AddComponent(Args&&... args) {
    // The constructor of T runs before Attach sets the owner, so it cannot use gameObject() or
    // transform() yet.
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
  }
  // With several matches the one added first wins; null when there is none.
  template <typename T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  // Appends to out without clearing it, which lets GetComponentsInChildren gather a whole tree in
  // one list.
  template <typename T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  template <typename T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls OnMessage(name, arg) on every behaviour of this object.
  void SendMessage(std::string_view name, const std::any& arg = {});
  // The handle is empty when the object has no T.
  template <typename T>
  Handle<T> GetHandle() {
    return Handle<T>(GetComponent<T>());
  }

  Engine& engine() const { return *engine_; }

 private:
  friend class Engine;
  friend class Transform;
  friend class Behaviour;
  void Attach(std::unique_ptr<Component> component);

  // Set once from a reference in the constructor, so it is not null.
  Engine* engine_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool destroyed_ = false;
  bool persistent_ = false;
  // While true, activation refreshes are held back in Attach, SetActive and Behaviour::SetEnabled.
  bool constructing_ = false;
  // Declared before components_, so it outlives them during destruction.
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <typename T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  // The test covers the ancestors as well: a search begun below an inactive parent finds nothing
  // unless includeInactive is set.
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  // Depth first: the whole branch of the first child is searched before the second child is looked
  // at.
  for (Transform* child : transform_.children())
    if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <typename T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return;
  GetComponents(out);
  for (Transform* child : transform_.children())
    child->gameObject().GetComponentsInChildren(out, includeInactive);
}

template <typename T>
T* GameObject::GetComponentInParent() const {
  // Starts at this object, so its own component hides one further up; active state plays no part.
  for (const Transform* t = &transform_; t; t = t->parent())
    if (T* c = t->gameObject().GetComponent<T>()) return c;
  return nullptr;
}
