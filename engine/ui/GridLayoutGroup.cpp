/*
 * Places children in two passes: the first counts the active ones to set the height, the second
 * positions them from the resulting top-left corner.
 */
#include "engine/ui/GridLayoutGroup.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"

void GridLayoutGroup::Arrange() {
  RectTransform* area = GetComponent<RectTransform>();
  if (!area) return;
  const int perRow = std::max(1, columns);
  int count = 0;
  for (const Transform* child : transform().children())
    if (child->gameObject().activeSelf()) ++count;
  // Rounds up so a part-filled row counts: 7 children at 3 per row give (7 + 2) / 3 = 3 rows.
  const int rows = (count + perRow - 1) / perRow;
  const float height = 2 * padding + rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
  if (area->size().y != height) area->SetSize({area->size().x, height});
  // Read after the resize, since the top edge depends on the new height.
  const Rect own = area->rect();
  const Vector2 topLeft{own.x, own.y + own.height};
  int index = 0;
  for (Transform* child : transform().children()) {
    if (!child->gameObject().activeSelf()) continue;
    const int column = index % perRow, row = index / perRow;
    child->SetLocalPosition({topLeft.x + padding + column * (cellSize.x + spacing.x) + cellSize.x / 2,
                             topLeft.y - padding - row * (cellSize.y + spacing.y) - cellSize.y / 2});
    ++index;
  }
}
