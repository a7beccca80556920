#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

class GameObject;

namespace game {

// One item of a scene's pool: copies of a template, keyed by the tag its objects carry.
struct ObjectPool {
  std::string name;  // for the editor only
  int amountToPool = 0;
  std::string objectToPool;  // the template
  bool shouldExpand = false;
};

// The scene's tag pool: ready copies of short-lived objects (shots, effects, labels, drops),
// handed out in turn. Releasing an object means deactivating it; it stays in the pool, a child
// of the pool's object. One per scene, registered in Master::ObjectPoolingMaster.
class ObjectPooling : public Behaviour {
 public:
  std::vector<ObjectPool> items;

  // A free object of that tag, moved to the back of its queue; when the head of the queue is
  // still in use, a new copy (if the tag's item may grow). Null when there is none: callers
  // handle it. The object comes back where it last was, usually inactive.
  GameObject* GetPooledObject(std::string_view tag);
  // A new inactive copy of the template under the pool, queued under its tag; null for an
  // unknown template.
  GameObject* AddMoreObjectPooling(const std::string& templateName);
  // A new copy of the first item that may grow and whose objects carry tag, or null.
  GameObject* CreateObjectByTag(std::string_view tag);
  // Deactivates every pooled object.
  void DeactiveChild();
  // Deactivates every pooled object of that tag.
  void DeactiveTag(std::string_view tag);
  // How many objects the tag's queue holds.
  std::size_t CountOf(std::string_view tag) const;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // A first-in-first-out queue kept as a ring, so handing out moves no memory.
  struct Queue {
    std::vector<Handle<GameObject>> ring;
    std::size_t head = 0;
    void PushBack(GameObject* object);
    void DropDeadHeads();
  };
  int ExpandableItemFor(std::string_view tag) const;
  GameObject* MakeCopy(const std::string& templateName);

  std::map<std::string, Queue, std::less<>> objPools;
  // The tag of each item's objects, known from its first copy: an item that starts with no copy
  // never grows.
  std::vector<std::string> itemTags_;
};

}  // namespace game
