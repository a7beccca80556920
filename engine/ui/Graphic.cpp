/*
 * Looks the rectangle up on each call and multiplies group opacity into a copy, leaving color
 * untouched.
 */
#include "engine/ui/Graphic.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"

RectTransform* Graphic::rectTransform() const {
  return GetComponent<RectTransform>();
}

Color Graphic::DrawColor() const {
  Color c = color;
  c.a *= CanvasGroup::AlphaOf(gameObject());
  return c;
}
