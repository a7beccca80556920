/*
 * Binds a row to one mecha and keeps its chosen mark in step with the promotion screen, which
 * holds the list of chosen ids.
 */
#include "game/menu/PromoteItem.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "game/data/CharacterManager.hpp"
#include "game/menu/TeamSelectManager.hpp"

namespace game {

void PromoteItem::Awake() {
  if (Button* button = btn.Get()) button->onClick.AddListener(*this, [this] { Click(); });
}

void PromoteItem::Fill(const ElementCharacter& mecha) {
  objectId = mecha.ObjectId;
  gameObject().SetName("Candidate" + std::to_string(objectId));
  ListViews::ShowMechaCard(view, mecha);
  // A refilled row starts unchosen; the screen's list is not touched here.
  isClicked = false;
  ListViews::SetActive(objChoosed, false);
}

void PromoteItem::Click() {
  TeamSelectManager* screen = TeamSelectManager::THIS.Get();
  if (!screen) return;
  // With starPromote at 2 and two ids listed, a further pick is ignored, but a chosen row can
  // still be released.
  if (isClicked) {
    isClicked = false;
    ListViews::SetActive(objChoosed, false);
    screen->RemoveItemPromote(objectId);
  } else if (static_cast<int>(screen->listIdObjectChoosed.size()) < screen->starPromote) {
    isClicked = true;
    ListViews::SetActive(objChoosed, true);
    screen->AddItemPromote(objectId);
  }
}

}  // namespace game
