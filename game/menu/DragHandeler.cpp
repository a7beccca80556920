/*
 * Moves a mecha's card between the roster list, the team slots and the drag layer under the root.
 * A drag starts only if the screen's CardDrag accepts it; the card then floats after the pointer,
 * and at the end CardDrag tells whether it must return to the list or the slot it came from. Where
 * the card sits is read from its parent, not from a stored flag, so reparenting it also changes
 * how it answers taps and sorting. The screen's events reach an enabled card and are matched by
 * objId.
 */
#include "game/menu/DragHandeler.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/ObjectPooling.hpp"
#include "game/menu/TeamSelectManager.hpp"
#include "game/tutorial/TutorialMainScene.hpp"

namespace game {

namespace {
// At this step of the team lesson a tap on a slot card would skip the lesson's drag.
constexpr int kStepDragIntoTeam = 9;

DatabaseManager* Db() {
  return Master::DataBase.Get();
}
}  // namespace

void DragHandeler::OnEnable() {
  changeUI_ = TeamSelectManager::OnChangeUI.Subscribe(*this, [this] { ChangeUI(); });
  dismiss_ = TeamSelectManager::OnDissmiss.Subscribe(*this, [this](int id) { Dissmiss(id); });
  backCollect_ = TeamSelectManager::OnBackCollect.Subscribe(*this, [this](int id) { CallBackCollect(id); });
  disable_ = Master::On_DisableItemUsed.Subscribe(*this, [this] { Deactive(); });
  sort_ = DatabaseManager::OnSortEvent.Subscribe(*this, [this](int id) { Sort(id); });
}

void DragHandeler::OnDisable() {
  for (Subscription* s : {&changeUI_, &dismiss_, &backCollect_, &disable_, &sort_}) s->Reset();
  // A card put away in the middle of its drag ends the drag, or no other could begin.
  if (dragging_) {
    dragging_ = false;
    // The shared handle is cleared only if it still names this card, so that putting one card away
    // can't cancel the record of another.
    if (itemBeingDragged.Get() == this) itemBeingDragged.Reset();
    if (TeamSelectManager* screen = TeamSelectManager::THIS.Get()) screen->cardDrag.End();
  }
}

void DragHandeler::SetUIObject(const ElementCharacter& mecha) {
  // The id comes first because the roster events find the card by it; a pooled card would
  // otherwise answer for its former mecha.
  objId = mecha.ObjectId;
  gameObject().SetName("Card" + std::to_string(objId));
  const DatabaseManager* db = Db();
  data = db ? db->GetPlayerDataByID(mecha.PlayerID) : nullptr;
  maxHealth = ListViews::ShowMechaCard(view, mecha);
}

void DragHandeler::ChangeUI() {
  // A mecha that is no longer in the roster leaves the card as drawn; Dissmiss is what puts such a
  // card away.
  DatabaseManager* db = Db();
  if (const ElementCharacter* mecha = db ? db->GetCharacterWithObjectID(objId) : nullptr)
    maxHealth = ListViews::ShowMechaCard(view, *mecha);
}

void DragHandeler::Deactive() {
  gameObject().SetActive(false);
  // Back under the scene's pool, so that the cards go with the scene.
  if (ObjectPooling* pool = Master::ObjectPoolingMaster.Get()) transform().SetParent(&pool->transform(), false);
}

void DragHandeler::Dissmiss(int id) {
  if (id == objId) Deactive();
}

void DragHandeler::CallBackCollect(int id) {
  if (id == objId) PutInList(-1);
}

void DragHandeler::Sort(int id) {
  // A card in a slot or in mid-drag has another parent than the list, so a sort passes it by.
  if (id != objId || !InList()) return;
  DatabaseManager* db = Db();
  if (!db) return;
  auto place = db->dictionarySort.find(id);
  if (place == db->dictionarySort.end()) return;
  const int last = transform().parent()->childCount() - 1;
  // Cards in slots are missing from the list's children, so a place can lie past the end: place 7
  // among 5 children becomes index 4.
  transform().SetSiblingIndex(std::min(place->second, last));
  if (CanvasGroup* group = cgroupThis.Get()) group->alpha = 1;
}

// The test is by the parent's name, so the list's content object must keep the name in
// kListContent.
bool DragHandeler::InList() const {
  const Transform* parent = transform().parent();
  return parent && parent->gameObject().name() == kListContent;
}

void DragHandeler::ShowButton(bool shown) {
  if (GameObject* button = obj.Get()) button->SetActive(shown);
}

void DragHandeler::PutInSlot(GameObject& slot) {
  transform().SetParent(&slot.transform(), false);
  // Position and scale are set again because the card may come from the pointer's position or from
  // a parent with another layout.
  transform().SetLocalPosition({0, 0});
  transform().SetLocalScale({1, 1});
  ShowButton(false);
}

void DragHandeler::PutInList(int position) {
  TeamSelectManager* screen = TeamSelectManager::THIS.Get();
  GameObject* content = screen ? screen->parrentScroll.Get() : nullptr;
  if (!content) return;
  transform().SetParent(&content->transform(), false);
  // A negative position, as CallBackCollect passes, leaves the card where SetParent puts it.
  if (position >= 0) transform().SetSiblingIndex(position);
  transform().SetLocalScale({1, 1});
  ShowButton(true);
  // OnBeginDrag turned raycasts off; a card back in the list needs them on to be tapped or dragged
  // again.
  if (CanvasGroup* group = cgroupThis.Get()) group->blocksRaycasts = true;
}

void DragHandeler::FollowPointer(const PointerEventData& pointer) {
  const Transform* parent = transform().parent();
  const RectTransform* area = parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
  // The pointer is in screen coordinates and is converted to the parent's space; a parent without
  // a RectTransform leaves the card in place.
  if (area) transform().SetLocalPosition(area->ScreenToLocal(pointer.position));
}

void DragHandeler::OnBeginDrag(PointerEventData& pointer) {
  TeamSelectManager* screen = TeamSelectManager::THIS.Get();
  Transform* parent = transform().parent();
  if (!screen || !parent) return;
  const bool fromList = InList();
  // In the list the card's own index counts; in a slot the card is a child of the slot, so the
  // slot's index among its siblings is the team position.
  const int index = fromList ? transform().GetSiblingIndex() : parent->GetSiblingIndex();
  // A refused drag must leave no trace, so nothing on the card or screen is changed before this
  // call, and dragging_ stays false for OnDrag and OnEndDrag.
  if (!screen->cardDrag.Begin(objId, fromList ? CardDrag::From::List : CardDrag::From::Slot, index)) return;
  dragging_ = true;
  parentName = parent->gameObject().name();
  if (fromList) {
    screen->RedColorSlotImage();
    siblingIndex = index;
  } else {
    screen->RedColorScrollRectImage();
  }
  // The old parent is recorded before the card moves under the root, since OnEndDrag needs it for
  // the way back.
  startParent = &parent->gameObject();
  ShowButton(false);
  // Under the root, drawn above everything, and letting the pointer through to the targets.
  Transform& root = transform().root();
  cacheParrent = &root.gameObject();
  transform().SetParent(&root, true);
  itemBeingDragged = this;
  if (CanvasGroup* group = cgroupThis.Get()) group->blocksRaycasts = false;
  FollowPointer(pointer);
}

void DragHandeler::OnDrag(PointerEventData& pointer) {
  TeamSelectManager* screen = TeamSelectManager::THIS.Get();
  if (!dragging_ || !screen || screen->cardDrag.Frozen()) return;
  FollowPointer(pointer);
}

void DragHandeler::OnEndDrag(PointerEventData& /*pointer*/) {
  // Also ends here when the drag was refused or OnDisable has already closed it, so CardDrag isn't
  // ended twice.
  if (!dragging_) return;
  dragging_ = false;
  itemBeingDragged.Reset();
  if (CanvasGroup* group = cgroupThis.Get()) group->blocksRaycasts = true;
  TeamSelectManager* screen = TeamSelectManager::THIS.Get();
  if (!screen) return;
  // List or Slot means the card has to go back there; with any other answer it stays where it has
  // been put.
  const CardDrag::From back = screen->cardDrag.End();
  GameObject* from = startParent.Get();
  if (back == CardDrag::From::List) {
    screen->NormalColorSlotImage();
    if (from) {
      transform().SetParent(&from->transform(), false);
      // The index is restored after the parent, because it counts among the new parent's children.
      transform().SetSiblingIndex(siblingIndex);
    }
    ShowButton(true);
  } else if (back == CardDrag::From::Slot) {
    screen->NormalColorScrollRectImage();
    if (from) PutInSlot(*from);
  }
}

void DragHandeler::OnPointerClick(PointerEventData& /*pointer*/) {
  if (InList()) return;  // the card's button takes the taps in the list
  const DatabaseManager* db = Db();
  const TutorialMainScene* tutorial = TutorialMainScene::THIS.Get();
  if (db && db->userData.IndexProgressTutorial == TeamSelectManager::kStageLearnTeam && tutorial &&
      tutorial->step == kStepDragIntoTeam)
    return;
  if (TeamSelectManager* screen = TeamSelectManager::THIS.Get())
    if (const Transform* slot = transform().parent()) screen->ClickChooseCharacter(slot->GetSiblingIndex());
}

}  // namespace game
