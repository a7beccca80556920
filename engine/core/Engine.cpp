/*
 * Advances the world frame by frame and takes objects from creation through activation to
 * destruction. RefreshActivation and EndBuild run Awake and OnEnable and queue behaviours for
 * RunStarts, which calls Start. Destroy marks a subtree and queues its top; ProcessDestroys later
 * tears it down, putting null in the behaviour lists in place of what has gone. Compact closes
 * those gaps and frees the dead objects at the end of the frame, when the loops over the lists are
 * done. Callbacks may thus create and destroy objects while such a loop runs.
 */
#include "engine/core/Engine.hpp"

#include <algorithm>

#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Prefs.hpp"
#include "engine/core/RoutineScheduler.hpp"
#include "engine/core/Time.hpp"

namespace {
Engine* current = nullptr;
}

Engine::Engine() : routines_(std::make_unique<RoutineScheduler>()) {
  if (current) Log::Warning("a second engine replaces the current one");
  current = this;
  Time::Reset();
  Input::Reset();
}

Engine::~Engine() {
  // Objects go first: their OnDisable and OnDestroy may still call into the systems.
  for (GameObject* root : std::vector<GameObject*>(roots_)) DestroyNow(*root);
  objects_.clear();
  routines_.reset();
  systems_.clear();
  // A replaced engine leaves the pointer alone, so its successor stays reachable.
  if (current == this) current = nullptr;
}

Engine& Engine::Current() {
  if (!current) {
    Log::Error("no engine is running");
    std::terminate();
  }
  return *current;
}

bool Engine::HasCurrent() {
  return current != nullptr;
}

// ---- the frame ----

void Engine::Tick(float realDeltaSeconds) {
  if (realDeltaSeconds < 0) realDeltaSeconds = 0;
  Time::frameCount_++;
  Time::unscaledDeltaTime_ = realDeltaSeconds;
  Time::realtime_ += realDeltaSeconds;
  // The cap applies before the scale: with a maximum of 0.1 and a scale of 0.5, a 2 s hitch
  // advances game time by 0.05 s. Real time above takes the full 2 s.
  Time::deltaTime_ = std::min(realDeltaSeconds, Time::maximumDeltaTime_) * Time::timeScale_;
  Time::time_ += Time::deltaTime_;
  Input::BeginFrame(Time::frameCount_);

  RunStarts();
  RunFixedSteps();

  // Behaviours switched on during the fixed steps need their Start here, or ForEachBehaviour would
  // pass them over in this frame's Update.
  RunStarts();
  ForEachBehaviour([](Behaviour& b) { b.Update(); });
  ResumeRoutines(false);
  ForEachBehaviour([](Behaviour& b) { b.LateUpdate(); });
  ForEachSystem([&](EngineSystem& system) { system.LateFrame(); });

  // Delays run on game time, so a time scale of 0 holds them. Destroy without a delay adds nothing
  // to this list, which keeps the loop valid.
  for (auto& delayed : delayedDestroys_) {
    delayed.seconds -= Time::deltaTime_;
    if (delayed.seconds <= 0)
      if (GameObject* object = delayed.object.Get()) Destroy(*object);
  }
  std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return d.seconds <= 0 || !d.object; });
  ProcessDestroys();
  ForEachSystem([&](EngineSystem& system) { system.EndOfFrame(); });
  if (!pendingScene_.empty()) LoadPendingScene();
  routines_->Compact();
  Compact();
  Prefs::Flush();
}

void Engine::RunFixedSteps() {
  // What is left after the last step carries over: with a step of 0.02, a frame of 0.05 runs two
  // steps and leaves 0.01 for the next frame.
  fixedAccumulator_ += Time::deltaTime_;
  const float step = Time::fixedDeltaTime_;
  // A small tolerance keeps 0.1 s of 1/60 s frames at exactly 5 steps despite rounding.
  while (fixedAccumulator_ + 1e-6f >= step) {
    fixedAccumulator_ -= step;
    Time::inFixedStep_ = true;
    ForEachBehaviour([](Behaviour& b) { b.FixedUpdate(); });
    ForEachSystem([&](EngineSystem& system) { system.FixedStep(step); });
    Time::fixedStepCount_++;
    ResumeRoutines(true);
    Time::inFixedStep_ = false;
  }
  // The tolerance can let a step run slightly early, which leaves a tiny negative rest.
  if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
}

// By index: a system may be added while the systems run (a tween made in an animation event
// brings the tween system into being).
template <typename F>
void Engine::ForEachSystem(F&& f) {
  for (std::size_t i = 0; i < systems_.size(); ++i) f(*systems_[i]);
}

template <typename F>
void Engine::ForEachBehaviour(F&& f) {
  // Behaviours added during the loop wait for the next frame.
  const std::size_t count = behaviours_.size();
  // An index survives the list growing under a callback. Destroyed behaviours become null in
  // place, so count stays within the list.
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour* b = behaviours_[i];
    // Tested just before the call, so a behaviour that an earlier one in this pass switched off or
    // destroyed is skipped.
    if (!b || !b->on_ || !b->started_ || b->gameObject().destroyed_) continue;
    f(*b);
  }
}

void Engine::RunStarts() {
  // The lists keep their memory between frames: behaviours of hidden objects wait here every frame.
  startWaiting_.clear();
  // Start may switch on further behaviours; they land in pendingStarts_, not in the batch being
  // walked, and get their Start in the next round of this loop.
  while (!pendingStarts_.empty()) {
    startBatch_.clear();
    startBatch_.swap(pendingStarts_);
    for (Behaviour* b : startBatch_) {
      // A behaviour switched off and on again before its Start is queued twice; started_ lets one
      // entry through.
      if (!b || b->started_ || b->gameObject().destroyed_) continue;
      // Kept in a separate list: put back into pendingStarts_, a behaviour that stays off would
      // keep the outer loop from ending.
      if (!b->on_) {
        startWaiting_.push_back(b);
        continue;
      }
      b->started_ = true;
      b->Start();
    }
  }
  startBatch_.clear();
  pendingStarts_.swap(startWaiting_);
}

// ---- objects ----

GameObject& Engine::CreateGameObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& object = *objects_.back();
  // Inside a build, constructing_ holds back activation, and built_ records the order in which
  // EndBuild wakes the objects.
  if (buildDepth_ > 0) {
    object.constructing_ = true;
    built_.push_back(&object);
  }
  // An object is listed either under its parent or in roots_. A child takes over its parent's
  // persistence, so it survives a scene change along with it.
  if (parent) {
    object.transform_.parent_ = parent;
    parent->children_.push_back(&object.transform_);
    object.persistent_ = parent->gameObject().persistent_;
  } else {
    roots_.push_back(&object);
  }
  return object;
}

void Engine::Register(Behaviour& behaviour) {
  behaviours_.push_back(&behaviour);
}

// Brings the behaviours of an object and its subtree in line with its active state. The flags
// record what has been called, so a repeated call with nothing changed raises no callback twice.
void Engine::RefreshActivation(GameObject& object) {
  if (object.constructing_) return;
  const bool active = object.activeInHierarchy();
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(object.components_[i].get());
    if (!b) continue;
    if (active && !b->awoken_ && !object.destroyed_) {
      // Set before the call, so that an Awake which leads back here does not run again.
      b->awoken_ = true;
      b->Awake();
    }
    // Asks for the active state afresh, because Awake may have deactivated or destroyed the
    // object.
    const bool shouldBeOn = object.activeInHierarchy() && b->enabled_ && !object.destroyed_;
    if (shouldBeOn && !b->on_) {
      b->on_ = true;
      b->OnEnable();
      if (!b->started_) pendingStarts_.push_back(b);
    } else if (!shouldBeOn && b->on_) {
      b->on_ = false;
      b->OnDisable();
    }
    // Deactivating the object ends its routines; disabling just the behaviour lets them run on.
    if (!object.activeInHierarchy()) StopRoutinesOf(*b);
  }
  for (std::size_t i = 0; i < object.transform_.children_.size(); ++i)
    RefreshActivation(object.transform_.children_[i]->gameObject());
}

void Engine::Destroy(GameObject& object, float delaySeconds) {
  if (object.destroyed_) return;
  if (delaySeconds > 0) {
    // A handle rather than a pointer, since the object may go by another way before the delay is
    // over.
    delayedDestroys_.push_back({Handle<GameObject>(&object), delaySeconds});
    return;
  }
  // The whole subtree stops taking part in the frame now; it goes at the end of the frame.
  std::vector<Transform*> stack{&object.transform_};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    t->gameObject().destroyed_ = true;
    for (Transform* c : t->children_) stack.push_back(c);
  }
  // Queues the top alone; DestroyTree reaches the rest through the children.
  pendingDestroys_.push_back(&object);
}

void Engine::ProcessDestroys() {
  // OnDisable and OnDestroy may destroy more objects; those form the next batch and still go in
  // this frame. Dead objects keep their memory until Compact, so IsAlive can be asked of one that
  // went earlier.
  while (!pendingDestroys_.empty()) {
    std::vector<GameObject*> batch;
    batch.swap(pendingDestroys_);
    for (GameObject* object : batch)
      if (object->IsAlive()) DestroyNow(*object);  // may already have gone with its parent
  }
}

void Engine::DestroyNow(GameObject& object) {
  if (!object.IsAlive()) return;
  object.transform_.DetachFromParent();
  DestroyTree(object);
  compactNeeded_ = true;
}

void Engine::DestroyTree(GameObject& object) {
  // Scene changes and the engine's destructor come here without passing through Destroy, so the
  // mark is set here as well. It keeps RefreshActivation from waking the object again.
  object.destroyed_ = true;
  for (auto& component : object.components_) {
    auto* b = dynamic_cast<Behaviour*>(component.get());
    if (!b) continue;
    if (b->on_) {
      b->on_ = false;
      b->OnDisable();
    }
    StopRoutinesOf(*b);
  }
  // A second pass, so that the object's behaviours have all had their OnDisable before the first
  // OnDestroy.
  for (auto& component : object.components_) {
    auto* b = dynamic_cast<Behaviour*>(component.get());
    if (b && b->awoken_) b->OnDestroy();
  }
  // Children go with their parent; a handler above may have re-parented some of them.
  std::vector<Transform*> children = object.transform_.children_;
  for (Transform* child : children) {
    child->parent_ = nullptr;
    DestroyTree(child->gameObject());
  }
  object.transform_.children_.clear();
  for (auto& component : object.components_) {
    if (auto* b = dynamic_cast<Behaviour*>(component.get())) {
      // Null instead of erasing, because a loop over the list by index may be under way.
      std::replace(behaviours_.begin(), behaviours_.end(), b, static_cast<Behaviour*>(nullptr));
      std::replace(pendingStarts_.begin(), pendingStarts_.end(), b, static_cast<Behaviour*>(nullptr));
    }
    component->MarkDead();
  }
  // An object destroyed before its build ends must not be woken by EndBuild.
  std::replace(built_.begin(), built_.end(), &object, static_cast<GameObject*>(nullptr));
  object.MarkDead();
}

// Pointers to dead objects become invalid here, so it must not run inside a loop over these lists.
void Engine::Compact() {
  if (!compactNeeded_) return;
  compactNeeded_ = false;
  std::erase(behaviours_, nullptr);
  std::erase(pendingStarts_, nullptr);
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o->IsAlive(); });
}

void Engine::DontDestroyOnLoad(GameObject& object) {
  // Goes up to the root first, because a scene change decides by the root's flag: keeping a child
  // keeps its whole tree.
  Transform& root = object.transform_.root();
  std::vector<Transform*> stack{&root};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    t->gameObject().persistent_ = true;
    for (Transform* c : t->children_) stack.push_back(c);
  }
}

GameObject* Engine::Find(std::string_view name) const {
  for (const auto& object : objects_)
    if (!object->destroyed_ && object->name_ == name && object->activeInHierarchy()) return object.get();
  return nullptr;
}

GameObject* Engine::FindByPath(std::string_view path) const {
  std::size_t slash = path.find('/');
  std::string_view rootName = path.substr(0, slash);
  for (GameObject* root : roots_) {
    if (root->destroyed_ || root->name_ != rootName) continue;
    if (slash == std::string_view::npos) return root;
    // Several roots may share a name; if this one lacks the rest of the path, the search goes on
    // with the next.
    if (Transform* t = root->transform_.Find(path.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
  for (const auto& object : objects_)
    if (!object->destroyed_ && object->tag_ == tag && object->activeInHierarchy()) return object.get();
  return nullptr;
}

// ---- templates and scenes ----

Engine::BuildScope::BuildScope(Engine& engine) : engine_(engine) {
  ++engine_.buildDepth_;
}

Engine::BuildScope::~BuildScope() {
  // Builds nest, as when a scene builder instantiates a template; the outermost scope wakes
  // everything together.
  if (--engine_.buildDepth_ == 0) engine_.EndBuild();
}

void Engine::EndBuild() {
  std::vector<GameObject*> built;
  // Awake may start a build of its own, which then fills a fresh list instead of the one walked
  // here.
  built.swap(built_);
  // Cleared for the whole build before the first Awake, so that an Awake may activate other
  // objects of the same build.
  for (GameObject* object : built)
    if (object) object->constructing_ = false;
  // Parents were made before their children, so Awake runs from the top down.
  for (GameObject* object : built) {
    if (!object || !object->IsAlive()) continue;
    const bool active = object->activeInHierarchy();
    for (std::size_t i = 0; i < object->components_.size(); ++i) {
      auto* b = dynamic_cast<Behaviour*>(object->components_[i].get());
      if (!b) continue;
      if (active && !b->awoken_ && !object->destroyed_) {
        b->awoken_ = true;
        b->Awake();
      }
      if (object->activeInHierarchy() && b->enabled_ && !object->destroyed_ && !b->on_) {
        b->on_ = true;
        b->OnEnable();
        if (!b->started_) pendingStarts_.push_back(b);
      }
    }
  }
}

void Engine::RegisterTemplate(const std::string& name, TemplateBuilder builder) {
  templates_[name] = std::move(builder);
}

bool Engine::HasTemplate(std::string_view name) const {
  return templates_.find(name) != templates_.end();
}

GameObject* Engine::Instantiate(std::string_view templateName, Transform* parent) {
  return InstantiateAt(templateName, parent, nullptr);
}

GameObject* Engine::Instantiate(std::string_view templateName, Vector2 position, Transform* parent) {
  return InstantiateAt(templateName, parent, &position);
}

// A null position leaves the placement to the builder. Inside an outer build, the returned object
// has not had its Awake yet.
GameObject* Engine::InstantiateAt(std::string_view templateName, Transform* parent, const Vector2* position) {
  auto it = templates_.find(templateName);
  if (it == templates_.end()) {
    Log::Error("no template named '", templateName, "'");
    return nullptr;
  }
  BuildScope scope(*this);  // Awake runs when it ends, with the position already set
  GameObject& object = CreateGameObject(std::string(templateName), parent);
  it->second(object);
  // Comes after the builder, so it wins over a position set there.
  if (position) object.transform().SetPosition(*position);
  return &object;
}

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
  scenes_[name] = std::move(builder);
}

bool Engine::HasScene(std::string_view name) const {
  return scenes_.find(name) != scenes_.end();
}

// The last valid request of a frame wins; an unknown name leaves an earlier request in place.
void Engine::LoadScene(std::string_view name) {
  if (!HasScene(name)) {
    Log::Error("no scene named '", name, "'");
    return;
  }
  pendingScene_ = std::string(name);
}

void Engine::LoadPendingScene() {
  std::string name;
  // Emptied first, so that a LoadScene called while this scene is built or announced stays pending
  // for the next frame.
  name.swap(pendingScene_);
  auto it = scenes_.find(name);
  if (it == scenes_.end()) return;
  ForEachSystem([&](EngineSystem& system) { system.SceneUnloading(); });
  for (GameObject* root : std::vector<GameObject*>(roots_))
    if (!root->persistent_) DestroyNow(*root);
  // Destroys requested by the handlers of the old scene are carried out before the new one is
  // built.
  ProcessDestroys();
  Compact();
  activeScene_ = name;
  {
    // The inner block ends the build before the announcements below, so listeners find objects
    // that have had Awake; their Start waits for the next Tick.
    BuildScope scope(*this);
    it->second(*this);
  }
  ForEachSystem([&](EngineSystem& system) { system.SceneLoaded(name); });
  sceneLoaded.Raise(name);
}

// Goes through ForEachBehaviour, so behaviours that are off or have not had their Start are not
// told.
void Engine::SetApplicationFocus(bool hasFocus) {
  ForEachBehaviour([hasFocus](Behaviour& b) { b.OnApplicationFocus(hasFocus); });
}

void Engine::SetApplicationPause(bool paused) {
  ForEachBehaviour([paused](Behaviour& b) { b.OnApplicationPause(paused); });
}
