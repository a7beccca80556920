/*
 * Turns a drag that leaves the palette's list into a drag on the map: a press tells the touch
 * camera an object is being dragged, and the exit ends the list's scrolling before the editor
 * spawns the chosen entry.
 */
#include "game/editor/SrollRectCreateMap.hpp"

#include <algorithm>

#include "engine/render/TouchCamera.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/PointerEventData.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "game/editor/LevelEditor.hpp"

namespace game {

namespace {
void MarkDragging() {
  if (LevelEditor* editor = LevelEditor::instance)
    if (TouchCamera* touch = editor->touchCamera.Get()) touch->MarkTouchDraggingObject();
}
}  // namespace

void SrollRectCreateMap::OnPointerDown(PointerEventData& /*data*/) {
  MarkDragging();
}

void SrollRectCreateMap::OnPointerExit(PointerEventData& data) {
  const EventSystem* events = EventSystem::Current();
  // Only the first pointer counts, and only while pressed and moving.
  const bool moving = data.pointerId == 0 && events && events->IsPointerDown(0) && data.delta.Length() > 0;
  if (!moving) return;
  if (ScrollRect* view = scr.Get()) {
    view->SetHorizontalNormalizedPosition(std::clamp(view->horizontalNormalizedPosition(), 0.0f, 1.0f));
    // The finger now drags the new object, not the list.
    if (data.pointerDrag.Get() == &view->gameObject()) {
      if (data.dragging) view->OnEndDrag(data);
      data.pointerDrag.Reset();
      data.dragging = false;
    }
  }
  LevelEditor* editor = LevelEditor::instance;
  if (!editor || editor->isTileChoose == -1) return;
  editor->ButtonClickOverUI(editor->isTileChoose);
  // Clears the choice, so leaving the view again without a new press on an item places nothing.
  editor->isTileChoose = -1;
}

}  // namespace game
