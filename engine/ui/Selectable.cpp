/*
 * Decides whether a control takes input, working it out afresh on each call.
 */
#include "engine/ui/Selectable.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/CanvasGroup.hpp"

bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && !gameObject().destroyed() &&
         CanvasGroup::InteractableOf(gameObject());
}
