#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Routine.hpp"

// A module of the engine that takes part in the frame (physics, animation, tweens, UI, render...).
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // After every FixedUpdate of a fixed step: the physics step and its contact reports.
  virtual void FixedStep(float /*step*/) {}
  // After LateUpdate: tweens, animation, cameras, visibility.
  virtual void LateFrame() {}
  // After the destroys of the frame: drawing.
  virtual void EndOfFrame() {}
  // Before the objects of a scene are destroyed for the next one.
  virtual void SceneUnloading() {}
  virtual void SceneLoaded(const std::string& /*name*/) {}
};

// The world: every object, the active scene, the templates and the frame loop.
//
// One frame, Tick(dt), runs in this order:
//   1. the clock advances (game time by dt times the time scale, at most Time::maximumDeltaTime)
//      and the input of the frame is latched;
//   2. Start of behaviours that became active, then every fixed step that is due: FixedUpdate,
//      the systems' FixedStep (physics and contact reports), then routines waiting for a fixed step;
//   3. Start of behaviours that became active meanwhile, then Update;
//   4. routines waiting for game or real time, a frame or a condition resume;
//   5. LateUpdate, then the systems' LateFrame;
//   6. delayed destroys that are due are marked, and every marked object is destroyed;
//   7. the systems' EndOfFrame; a requested scene load happens last.
class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine that game code's static calls reach (one per process at a time).
  static Engine& Current();
  static bool HasCurrent();

  void Tick(float realDeltaSeconds);

  // Objects
  GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
  // Destroys at the end of this frame, or after delay seconds of game time.
  void Destroy(GameObject& object, float delaySeconds = 0);
  void DontDestroyOnLoad(GameObject& object);
  // First active object with this name.
  GameObject* Find(std::string_view name) const;
  // "Root/Child/Grandchild" from a root object; inactive objects included.
  GameObject* FindByPath(std::string_view path) const;
  GameObject* FindWithTag(std::string_view tag) const;
  template <typename T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <typename T>
  void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const;
  const std::vector<GameObject*>& roots() const { return roots_; }

  // Templates: named builders that fill a fresh object (the object's name is the template's).
  using TemplateBuilder = std::function<void(GameObject&)>;
  void RegisterTemplate(const std::string& name, TemplateBuilder builder);
  bool HasTemplate(std::string_view name) const;
  // A new object from a template, or null (with a logged error) for an unknown name.
  GameObject* Instantiate(std::string_view templateName, Transform* parent = nullptr);
  GameObject* Instantiate(std::string_view templateName, Vector2 position, Transform* parent = nullptr);

  // Scenes: named builders; LoadScene takes effect at the end of the current frame.
  using SceneBuilder = std::function<void(Engine&)>;
  void RegisterScene(const std::string& name, SceneBuilder builder);
  bool HasScene(std::string_view name) const;
  void LoadScene(std::string_view name);
  const std::string& activeSceneName() const { return activeScene_; }
  bool sceneLoadPending() const { return !pendingScene_.empty(); }
  Event<const std::string&> sceneLoaded;

  // Application focus and pause, as the phone reports them.
  void SetApplicationFocus(bool hasFocus);
  void SetApplicationPause(bool paused);
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // Systems
  template <typename T, typename... Args>
  T& AddSystem(Args&&... args) {
    auto system = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *system;
    systemIndex_[std::type_index(typeid(T))] = system.get();
    systems_.push_back(std::move(system));
    return ref;
  }
  template <typename T>
  T* GetSystem() const {
    auto it = systemIndex_.find(std::type_index(typeid(T)));
    return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
  }

  // Routines (see Routine.hpp); Behaviour::StartRoutine is the usual door.
  RoutineHandle StartRoutine(Behaviour& host, Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopRoutinesOf(const Behaviour& host);
  bool IsRunning(RoutineHandle handle) const;
  std::size_t routineCount() const;

  // Objects made inside a build (a template, a scene) wake up together when it ends, so that a
  // builder can set fields before Awake runs.
  class BuildScope {
   public:
    explicit BuildScope(Engine& engine);
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    Engine& engine_;
  };

 private:
  friend class GameObject;
  friend class Behaviour;
  friend class Transform;
  friend struct RoutineScheduler;
  friend class Routine;

  GameObject* InstantiateAt(std::string_view templateName, Transform* parent, const Vector2* position);
  void Register(Behaviour& behaviour);
  void RefreshActivation(GameObject& object);
  void RunStarts();
  void RunFixedSteps();
  void ResumeRoutines(bool fixedStep);
  void ProcessDestroys();
  void DestroyNow(GameObject& object);
  void DestroyTree(GameObject& object);
  void LoadPendingScene();
  void Compact();
  void EndBuild();
  template <typename F>
  void ForEachBehaviour(F&& f);
  template <typename F>
  void ForEachSystem(F&& f);

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
  std::vector<Behaviour*> behaviours_;
  std::vector<Behaviour*> pendingStarts_;
  std::vector<Behaviour*> startBatch_, startWaiting_;  // RunStarts' own, reused
  std::vector<GameObject*> pendingDestroys_;
  struct DelayedDestroy {
    Handle<GameObject> object;
    float seconds;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
  std::map<std::string, TemplateBuilder, std::less<>> templates_;
  std::map<std::string, SceneBuilder, std::less<>> scenes_;
  std::string activeScene_;
  std::string pendingScene_;
  int buildDepth_ = 0;
  std::vector<GameObject*> built_;
  bool quitRequested_ = false;
  bool compactNeeded_ = false;
  float fixedAccumulator_ = 0;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::map<std::type_index, EngineSystem*> systemIndex_;
  std::unique_ptr<struct RoutineScheduler> routines_;
};

template <typename T>
T* Engine::FindObjectOfType(bool includeInactive) const {
  for (const auto& object : objects_) {
    if (object->destroyed_ || (!includeInactive && !object->activeInHierarchy())) continue;
    if (T* t = object->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <typename T>
void Engine::FindObjectsOfType(std::vector<T*>& out, bool includeInactive) const {
  for (const auto& object : objects_) {
    if (object->destroyed_ || (!includeInactive && !object->activeInHierarchy())) continue;
    object->GetComponents(out);
  }
}
