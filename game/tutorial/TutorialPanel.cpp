/*
 * Draws the tutorial's overlay: a text bubble on the left or right, an animated hand, and one
 * highlighted object. To highlight an object, SetUpTutorial moves it under the panel and records
 * its parent, and BackObjHightToParrent uses that record to return it. There is one record, so the
 * return must come before the next highlight. HandPointingObject points the hand at an object
 * without moving it.
 */
#include "game/tutorial/TutorialPanel.hpp"

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/FrameRenderer.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace game {

Vector2 ScreenPositionOf(GameObject& object) {
  // UI objects give their screen centre directly, while world objects go through the main camera.
  // With no camera the world position is returned unconverted.
  if (const RectTransform* rect = object.GetComponent<RectTransform>()) return rect->ScreenCenter();
  const Camera* camera = Camera::main();
  return camera ? camera->WorldToScreen(object.transform().position()) : object.transform().position();
}

void TutorialPanel::ShowPanel(bool on) {
  if (CanvasGroup* group = cgPanelTutorial.Get()) {
    // Visibility and touch blocking change together, so an invisible panel never swallows taps.
    group->alpha = on ? 1.0f : 0.0f;
    group->blocksRaycasts = on;
  }
}

bool TutorialPanel::isShown() const {
  const CanvasGroup* group = cgPanelTutorial.Get();
  return group && group->alpha > 0 && group->blocksRaycasts;
}

void TutorialPanel::HideHand() {
  if (SkeletonAnimation* hand = skeletonHand.Get()) hand->gameObject().SetActive(false);
}

void TutorialPanel::HideBubbles() {
  if (GameObject* left = objTabLeft.Get()) left->SetActive(false);
  if (GameObject* right = objTabRight.Get()) right->SetActive(false);
}

void TutorialPanel::ShowHandAt(GameObject& target, const char* animation) {
  SkeletonAnimation* hand = skeletonHand.Get();
  if (!hand) return;
  hand->gameObject().SetActive(true);
  hand->transform().SetPosition(ScreenPositionOf(target));
  hand->state().SetAnimation(0, animation, true);
}

void TutorialPanel::ShowBubble(const char* text, bool isLeft) {
  // No text hides the whole panel. A caller that still has an object to show turns it on again
  // afterwards.
  if (!text) {
    ShowPanel(false);
    HideBubbles();
    return;
  }
  ShowPanel(true);
  if (GameObject* left = objTabLeft.Get()) left->SetActive(isLeft);
  if (GameObject* right = objTabRight.Get()) right->SetActive(!isLeft);
  Text* shown = (isLeft ? txtLeft : txtRight).Get();
  if (shown) shown->text = text;
  RectTransform* box = (isLeft ? rectImgLeft : rectImgRight).Get();
  if (box && shown) {
    const RectTransform* textRect = shown->GetComponent<RectTransform>();
    const float textWidth = textRect ? textRect->size().x : style.bubbleWidth;
    // The width is fixed and the height follows the text, wrapped at its own width. A text 80 high
    // with a heightMargin of 40 gives a box of 120.
    box->SetSize({style.bubbleWidth, FrameRenderer::PreferredHeight(*shown, textWidth) + style.heightMargin});
  }
}

void TutorialPanel::SetUpTutorial(const char* text, bool isLeft, GameObject* objHighLight, bool showHand) {
  ShowBubble(text, isLeft);
  if (!objHighLight) {
    HideHand();
    return;
  }
  // Needed for a highlight with null text, because ShowBubble has just hidden the panel.
  ShowPanel(true);
  // Read before SetParent below, or the panel itself would be recorded as the parent.
  cacheParrent = objHighLight->transform().parent() ? &objHighLight->transform().parent()->gameObject() : nullptr;
  cacheObject = objHighLight;
  if (GameObject* lift = trnPanel.Get()) {
    objHighLight->transform().SetParent(&lift->transform(), true);
    objHighLight->transform().SetAsLastSibling();
  }
  if (style.handOnEveryLift || showHand)
    ShowHandAt(*objHighLight, kHandClick);
  else
    HideHand();
}

void TutorialPanel::HandPointingObject(const char* text, bool isLeft, GameObject* trnHighLight) {
  ShowBubble(text, isLeft);
  if (!trnHighLight) {
    HideHand();
    return;
  }
  ShowPanel(true);
  ShowHandAt(*trnHighLight, kHandMove);
}

void TutorialPanel::BackObjHightToParrent() {
  GameObject* lifted = cacheObject.Get();
  // If the object is gone or none was lifted, the record is just cleared, so calling this twice is
  // harmless.
  if (!lifted) {
    cacheObject.Reset();
    cacheParrent.Reset();
    return;
  }
  GameObject* parent = cacheParrent.Get();
  lifted->transform().SetParent(parent ? &parent->transform() : nullptr, true);
  // The object returns as the last child, not to its former place among its siblings.
  lifted->transform().SetAsLastSibling();
  cacheObject.Reset();
  cacheParrent.Reset();
  if (style.putBackHidesHand) HideHand();
}

void TutorialPanel::DisablePanelTut() {
  // A lifted object stays under the panel, so callers that have one put it back first.
  ShowPanel(false);
  HideHand();
}

}  // namespace game
