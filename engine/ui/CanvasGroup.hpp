#pragma once
#include "engine/core/Component.hpp"

class GameObject;

// A panel's switches for everything under it: opacity, whether its controls take input and
// whether it stops the pointer at all. Groups nest: opacities multiply, and a switch that is
// off anywhere above an element is off for it, unless a group ignores its parents.
class CanvasGroup : public Behaviour {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // The combined switches for an element, from its object up.
  static float AlphaOf(const GameObject& object);
  static bool InteractableOf(const GameObject& object);
  static bool BlocksRaycastsOf(const GameObject& object);
};
