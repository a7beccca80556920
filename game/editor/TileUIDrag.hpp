#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/ui/EventHandlers.hpp"

namespace game {

// One item of the editor's palette: a press swells it briefly and chooses the owned entry it
// shows, so that a drag out of the palette places one of it.
class TileUIDrag : public Behaviour, public IPointerDownHandler {
 public:
  int idType = 0;                   // the kind the item shows
  Vector2 scale = {1.2f, 1.2f};     // the press scale

  void OnPointerDown(PointerEventData& data) override;

 private:
  Routine Swell();
  RoutineHandle swell_;
};

}  // namespace game
