#pragma once
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

class CanvasGroup;
class GameObject;
class RectTransform;
class SkeletonAnimation;
class Text;

namespace game {

// How one controller's panel differs from the others'.
struct TutorialPanelStyle {
  float bubbleWidth = 430;
  float heightMargin = 30;
  bool handOnEveryLift = true;  // else only when the caller asks for it
  bool putBackHidesHand = true;
};

// The tutorial panel every controller shares: a dim panel over the screen that takes the taps,
// a speech bubble on the left or the right sized to its text, a control lifted above the dim
// panel so that only it can be pressed, and an animated hand. The controllers own the sub-step;
// the panel only shows.
class TutorialPanel {
 public:
  static constexpr const char* kHandClick = "click";
  static constexpr const char* kHandMove = "move";

  Handle<CanvasGroup> cgPanelTutorial;
  Handle<GameObject> objTabLeft, objTabRight;
  Handle<Text> txtLeft, txtRight;
  Handle<RectTransform> rectImgLeft, rectImgRight;
  // The parent under the dim panel that lifted controls move into.
  Handle<GameObject> trnPanel;
  Handle<SkeletonAnimation> skeletonHand;
  // The lifted control and the parent it came from; both empty when nothing is lifted.
  Handle<GameObject> cacheObject, cacheParrent;
  TutorialPanelStyle style;

  // A bubble (none when text is null) and an optional control lifted above the dim panel.
  void SetUpTutorial(const char* text, bool isLeft, GameObject* objHighLight, bool showHand = true);
  // A bubble and the hand pointing at a place; nothing is lifted, so only the panel takes taps.
  void HandPointingObject(const char* text, bool isLeft, GameObject* trnHighLight);
  // The lifted control goes back under its parent, as its last child.
  void BackObjHightToParrent();
  // Dim panel and hand hidden; the bubbles keep their state under it.
  void DisablePanelTut();
  void ShowPanel(bool on);
  void HideHand();
  // The hand at a UI control or a world object, playing one of its animations in a loop.
  void ShowHandAt(GameObject& target, const char* animation);
  void HideBubbles();

  bool isShown() const;
  bool isLifted() const { return static_cast<bool>(cacheObject); }

 private:
  void ShowBubble(const char* text, bool isLeft);
};

// Where a UI element or a world object appears on the screen, in canvas pixels.
Vector2 ScreenPositionOf(GameObject& object);

}  // namespace game
