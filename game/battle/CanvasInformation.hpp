#pragma once
#include <array>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

class Button;
class Image;
class RectTransform;
class Text;

namespace game {

// The battle screen's team panel: it slides in with a button per team slot for every living
// member but the one on the field, showing portrait, health, energy and level; a tap on one
// switches to that mecha. From tutorial stage 4 on the game stands still while it is open. The
// same screen holds the surrender button, or in a verification run the way back to the editor.
class CanvasInformation : public Behaviour {
 public:
  static constexpr int kSlots = 3;
  // Where the panel rests, in its parent's anchor space.
  static constexpr Vector2 kClosedPosition{305, 50};
  static constexpr Vector2 kOpenPosition{305, -150};
  static constexpr float kSlideSeconds = 0.1f;  // real time
  static constexpr int kTutorialStage = 3;      // the hooks of the tutorial's switch lesson
  static constexpr int kStopsTimeFromStage = 4;

  // Scene data. Each slot button's children: the portrait, then the health bar and the energy
  // bar, each with its fill image as first child.
  Handle<GameObject> btnEditMap, btnSurrenderer;
  Handle<RectTransform> bgChangeMecha;
  Handle<GameObject> panelUnPause;
  std::array<Handle<Button>, kSlots> btnsChangeMecha;
  std::array<Handle<Text>, kSlots> txtLevels;

  // Collected at the start from the buttons.
  std::array<Handle<Image>, kSlots> imgAvatars, imgSliderHealths, imgSliderSTAs;
  bool isShow = false;
  bool isFirstShowSelectMecha = false;  // portraits and levels are filled once a battle

  // Scene buttons: the switch button and the catcher behind the open panel both toggle it.
  void ChangeMechaAnim();
  void UnPause();
  void SelectedNewMecha(int slot);

  void Start() override;

 private:
  void FillButtons();
  void Slide(Vector2 to);
};

}  // namespace game
