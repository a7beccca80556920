#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "game/menu/ListViews.hpp"

class Button;

namespace game {

struct ElementCharacter;

// A candidate row of the promotion popup: a mecha of the same kind and stars that the promotion
// may consume; its button chooses it (while fewer than the needed are chosen) or unchooses it.
class PromoteItem : public Behaviour {
 public:
  static constexpr const char* kTemplate = "PromoteItem";

  int objectId = 0;
  Handle<Button> btn;
  bool isClicked = false;
  Handle<GameObject> objChoosed;
  ListViews::MechaCard view;  // portrait, health, level, star marks

  void Fill(const ElementCharacter& mecha);
  void Click();

  void Awake() override;
};

}  // namespace game
