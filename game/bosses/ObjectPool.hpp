#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Math.hpp"

// Typed pools of the bosses' short-lived objects. A pool owns every instance made from one
// template and hands out records that wrap them; a record caches the parts of its instance once,
// when it is made, so handing it out and taking it back touch no heap. A concrete pool derives
// from ObjectPool<Pool, Record, Info> and its record from PoolObject<Pool, Record, Info>; Info
// is what a record is woken with (void: no argument).
namespace game::Varkon {

template <typename TPool, typename TObject, typename TInfo = void>
class PoolObject;

template <typename TPool, typename TObject>
class PoolObject<TPool, TObject, void> {
 public:
  virtual ~PoolObject() = default;

  bool inPool = false;
  Handle<GameObject> instance;
  TPool* objectPool = nullptr;

  // Reads the instance's parts and links its controller back to this record.
  virtual void SetReferences() {}
  virtual void WakeUp() {}
  // Hides the instance.
  virtual void Sleep() {}
  virtual void ReturnToPool() {
    if (objectPool) objectPool->Push(static_cast<TObject*>(this));
  }

  void SetReferences(TPool& pool) {
    objectPool = &pool;
    SetReferences();
  }
};

template <typename TPool, typename TObject, typename TInfo>
class PoolObject : public PoolObject<TPool, TObject, void> {
 public:
  using PoolObject<TPool, TObject, void>::WakeUp;
  virtual void WakeUp(const TInfo& /*info*/) {}
};

// A record woken at a 2D position: placed there and shown; asleep it is hidden.
template <typename TPool, typename TObject>
class PositionPoolObject : public PoolObject<TPool, TObject, Vector2> {
 public:
  using PoolObject<TPool, TObject, Vector2>::WakeUp;
  void WakeUp(const Vector2& position) override {
    if (GameObject* object = this->instance.Get()) {
      object->transform().SetPosition(position);
      object->SetActive(true);
    }
  }
  void Sleep() override {
    if (GameObject* object = this->instance.Get()) object->SetActive(false);
  }
};

template <typename TPool, typename TObject, typename TInfo = void>
class ObjectPool;

template <typename TPool, typename TObject>
class ObjectPool<TPool, TObject, void> : public Behaviour {
 public:
  static constexpr int kDefaultCount = 10;
  static constexpr const char* kPoolSuffix = "_Pool";

  std::string templateName;  // every instance is made from this template
  int initialPoolCount = kDefaultCount;
  std::vector<std::unique_ptr<TObject>> pool;  // every record made, in order; never removed

  // The pool of that template: the one registered for it, else a new pool object named after the
  // template with "_Pool" appended. A registered pool keeps its first count.
  static TPool& GetObjectPool(std::string_view templateName, int initialCount = kDefaultCount) {
    if (auto it = s_PoolInstances.find(templateName); it != s_PoolInstances.end()) return *it->second;
    GameObject& holder = Engine::Current().CreateGameObject(std::string(templateName) + kPoolSuffix);
    TPool& made = holder.AddComponent<TPool>();
    made.templateName = std::string(templateName);
    made.initialPoolCount = initialCount;
    s_PoolInstances[made.templateName] = &made;
    return made;
  }
  // The registered pool of a template, or null.
  static TPool* Registered(std::string_view templateName) {
    auto it = s_PoolInstances.find(templateName);
    return it == s_PoolInstances.end() ? nullptr : it->second;
  }

  virtual TObject* Pop() {
    TObject* record = Idle();
    record->inPool = false;
    record->WakeUp();
    return record;
  }
  virtual void Push(TObject* record) {
    if (!record) return;
    record->inPool = true;
    record->Sleep();
  }

  TObject* CreateNewPoolObject() {
    auto record = std::make_unique<TObject>();
    record->instance = engine().Instantiate(templateName, &transform());
    if (!record->instance)
      Log::Error("typed pool ", gameObject().name(), ": no template '", templateName, "'");
    record->inPool = true;
    record->SetReferences(static_cast<TPool&>(*this));
    record->Sleep();
    pool.push_back(std::move(record));
    return pool.back().get();
  }

  // A pool placed in a scene with its template set registers itself, unless one already has.
  void Awake() override {
    if (!templateName.empty() && !s_PoolInstances.contains(templateName))
      s_PoolInstances[templateName] = static_cast<TPool*>(this);
  }
  void Start() override {
    for (int i = 0; i < initialPoolCount; ++i) CreateNewPoolObject();
  }
  void OnDestroy() override {
    if (auto it = s_PoolInstances.find(templateName); it != s_PoolInstances.end() && it->second == this)
      s_PoolInstances.erase(it);
  }

 protected:
  // The first idle record, or a new one.
  TObject* Idle() {
    for (const std::unique_ptr<TObject>& record : pool)
      if (record->inPool) return record.get();
    return CreateNewPoolObject();
  }

 private:
  static inline std::map<std::string, TPool*, std::less<>> s_PoolInstances;
};

template <typename TPool, typename TObject, typename TInfo>
class ObjectPool : public ObjectPool<TPool, TObject, void> {
 public:
  using ObjectPool<TPool, TObject, void>::Pop;
  virtual TObject* Pop(const TInfo& info) {
    TObject* record = this->Idle();
    record->inPool = false;
    record->WakeUp(info);
    return record;
  }
};

}  // namespace game::Varkon
