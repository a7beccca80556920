#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/EventHandlers.hpp"
#include "game/menu/ListViews.hpp"

class CanvasGroup;

namespace game {

struct ElementCharacter;
struct PlayerData;

// One mecha's card on the roster screen, from the "ItemChracter" pool: in the roster list (its
// parent is "Content") with its button, or alone in a team slot. It is dragged between them; the
// rules of a drag are the screen's CardDrag, the card only moves its own object.
class DragHandeler : public Behaviour,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IPointerClickHandler {
 public:
  static constexpr const char* kListContent = "Content";
  // The card being dragged (none outside a drag) and its parent when the drag began.
  static inline Handle<DragHandeler> itemBeingDragged;
  static inline Handle<GameObject> startParent;

  int objId = 0;
  const PlayerData* data = nullptr;
  int maxHealth = 0;
  ListViews::MechaCard view;  // portrait, health bar and text, level, star marks
  // Drag state: the parent's name when the drag began, the list position, the root the card
  // floats under, its button object and its input group.
  std::string parentName;
  int siblingIndex = 0;
  Handle<GameObject> cacheParrent, obj;
  Handle<CanvasGroup> cgroupThis;

  // Fills the card with its mecha (the card's name becomes "Card" and the ObjectId).
  void SetUIObject(const ElementCharacter& mecha);
  // Redraws from the roster.
  void ChangeUI();
  // Back to the pool: on the team's put-away broadcast, or when its own mecha left the roster.
  void Deactive();
  void Dissmiss(int id);
  // Its mecha left its slot other than by a drag: back to the list with its button.
  void CallBackCollect(int id);
  // After a sort: list cards move to their mecha's place.
  void Sort(int id);

  bool InList() const;
  // Drawing of the moves the drop targets decide.
  void PutInSlot(GameObject& slot);
  void PutInList(int position);

  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void OnPointerClick(PointerEventData& data) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowButton(bool shown);
  void FollowPointer(const PointerEventData& data);
  Subscription changeUI_, dismiss_, backCollect_, disable_, sort_;
  bool dragging_ = false;
};

}  // namespace game
