/*
 * Gives the canvas a RectTransform if it lacks one, stretching it only without a parent.
 */
#include "engine/ui/Canvas.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"

void Canvas::Awake() {
  RectTransform* rt = GetComponent<RectTransform>();
  if (!rt) rt = &gameObject().AddComponent<RectTransform>();
  if (!transform().parent()) rt->Stretch();
}
