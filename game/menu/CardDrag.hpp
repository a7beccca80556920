#pragma once

namespace game {

class TeamSelectManager;

// The drag of a roster card as rules, apart from the pointer and the pictures: whether it may
// begin, what a drop on a team slot or on the roster list does, and where a card that no target
// took goes back to. The card and the drop targets move the card objects; this decides and then
// applies the team rules once the pictures stand (a swap sorts the list, so the old occupant must
// already be in it).
class CardDrag {
 public:
  enum class From { None, List, Slot };
  enum class SlotDrop {
    Ignored,      // not a card from the list, or no such mecha
    NeedsRepair,  // health below 1
    Occupied,     // an occupied slot before swaps are taught
    Enter,        // into an empty slot
    Swap          // the occupant goes back to the list
  };
  enum class ListDrop {
    Ignored,     // not a card from a slot
    LastMember,  // the team would be empty
    Leave
  };

  explicit CardDrag(TeamSelectManager& screen) : screen_(screen) {}

  // The drag of the card of objectId from the list (fromIndex its list position) or from a slot
  // (fromIndex the slot). False, and nothing starts, while another drag runs or during the
  // tutorial steps that hold the cards still.
  bool Begin(int objectId, From from, int fromIndex);
  // The tutorial steps during which a card neither starts a drag nor follows the finger.
  bool Frozen() const;

  // Decisions, with their sound and message; Enter and Swap mark the card as taken.
  SlotDrop DropOnSlot(int slot);
  ListDrop DropOnList();
  // The rules of a taken drop (and the tutorial's step after it).
  void ApplySlotDrop(SlotDrop drop, int slot);
  void ApplyListDrop(ListDrop drop);

  // Ends the drag: where a card that no target took goes back to (None when one took it).
  From End();

  From from() const { return from_; }
  int fromIndex() const { return fromIndex_; }
  bool active() const { return from_ != From::None; }

 private:
  TeamSelectManager& screen_;
  From from_ = From::None;
  int fromIndex_ = -1;
  bool taken_ = false;
};

}  // namespace game
