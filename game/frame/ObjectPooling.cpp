/*
 * Fills one queue per tag with inactive copies in Start and hands them out in turn. A user
 * activates the object it is given and releases it by deactivating it, so the active flag is the
 * only record of use. Until Start has run, its queues are missing and a request for them gives
 * null.
 */
#include "game/frame/ObjectPooling.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "game/frame/Master.hpp"

namespace game {

// Moving the head along with the insertion keeps it on the same object: ring A, B, C with head 1
// becomes A, D, B, C with head 2, still B, and D comes last in turn.
void ObjectPooling::Queue::PushBack(GameObject* object) {
  if (ring.empty()) {
    ring.emplace_back(object);
    head = 0;
    return;
  }
  // The tail is the slot just before the head.
  ring.insert(ring.begin() + static_cast<std::ptrdiff_t>(head), Handle<GameObject>(object));
  ++head;
}

// Erasing shifts the next object into the head's place, or wraps to 0 at the end. Dead objects
// further back stay until the head reaches them, so CountOf can include them.
void ObjectPooling::Queue::DropDeadHeads() {
  while (!ring.empty() && !ring[head].Get()) {
    ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(head));
    if (head >= ring.size()) head = 0;
  }
}

void ObjectPooling::Awake() {
  if (Master::ObjectPoolingMaster.Get() && Master::ObjectPoolingMaster.Get() != this) {
    engine().Destroy(gameObject());
    return;
  }
  Master::ObjectPoolingMaster = this;
}

void ObjectPooling::Start() {
  if (Master::ObjectPoolingMaster.Get() != this) return;
  itemTags_.assign(items.size(), std::string());
  for (std::size_t i = 0; i < items.size(); ++i) {
    const ObjectPool& item = items[i];
    for (int n = 0; n < item.amountToPool; ++n) {
      GameObject* copy = AddMoreObjectPooling(item.objectToPool);
      if (!copy) break;
      itemTags_[i] = copy->tag();
    }
  }
}

void ObjectPooling::OnDestroy() {
  if (Master::ObjectPoolingMaster.Get() == this) Master::ObjectPoolingMaster.Reset();
}

GameObject* ObjectPooling::MakeCopy(const std::string& templateName) {
  return engine().Instantiate(templateName, &transform());
}

GameObject* ObjectPooling::AddMoreObjectPooling(const std::string& templateName) {
  GameObject* copy = MakeCopy(templateName);
  if (!copy) return nullptr;
  // Queued inactive, because GetPooledObject takes an active head for one in use.
  copy->SetActive(false);
  objPools[copy->tag()].PushBack(copy);
  return copy;
}

int ObjectPooling::ExpandableItemFor(std::string_view tag) const {
  for (std::size_t i = 0; i < items.size() && i < itemTags_.size(); ++i)
    if (items[i].shouldExpand && itemTags_[i] == tag) return static_cast<int>(i);
  return -1;
}

// The copy joins no queue, so DeactiveTag and CountOf do not see it.
GameObject* ObjectPooling::CreateObjectByTag(std::string_view tag) {
  const int item = ExpandableItemFor(tag);
  return item < 0 ? nullptr : MakeCopy(items[static_cast<std::size_t>(item)].objectToPool);
}

GameObject* ObjectPooling::GetPooledObject(std::string_view tag) {
  auto it = objPools.find(tag);
  if (it == objPools.end()) return nullptr;
  Queue& queue = it->second;
  queue.DropDeadHeads();
  if (queue.ring.empty()) return nullptr;
  GameObject* head = queue.ring[queue.head].Get();
  // Only the head is tested; an object freed out of turn waits until the head reaches it.
  if (!head->activeSelf()) {
    queue.head = (queue.head + 1) % queue.ring.size();
    return head;
  }
  // The head is still in use: grow by the new object and one spare copy behind the head.
  const int item = ExpandableItemFor(tag);
  if (item < 0) return nullptr;
  const std::string& templateName = items[static_cast<std::size_t>(item)].objectToPool;
  GameObject* made = MakeCopy(templateName);
  if (!made) return nullptr;
  // The spare goes in before made, so a queue A, B becomes A, B, spare, made with A still the
  // head. The reference queue survives this, as std::map does not move its elements.
  AddMoreObjectPooling(templateName);
  queue.PushBack(made);
  return made;
}

void ObjectPooling::DeactiveChild() {
  const std::vector<Transform*> children = transform().children();
  for (Transform* child : children)
    if (child->gameObject().activeSelf()) child->gameObject().SetActive(false);
}

void ObjectPooling::DeactiveTag(std::string_view tag) {
  auto it = objPools.find(tag);
  if (it == objPools.end()) return;
  for (const Handle<GameObject>& object : it->second.ring)
    if (GameObject* o = object.Get(); o && o->activeSelf()) o->SetActive(false);
}

std::size_t ObjectPooling::CountOf(std::string_view tag) const {
  auto it = objPools.find(tag);
  return it == objPools.end() ? 0 : it->second.ring.size();
}

}  // namespace game
