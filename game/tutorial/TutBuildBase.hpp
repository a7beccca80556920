#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "game/tutorial/TutorialPanel.hpp"

class Renderer;

namespace game {

// The base editor's tutorial controller, at stage 6 only: the camera, the start and end points,
// dragging the end point onto its target, drawing three blocks, the erase tool, placing every
// owned creep and trap with a looping drag hint, the special objects and the verification; its
// tap at sub-step 15 sets stage 7. At any other stage it removes itself, its panel and its lock.
class TutBuildBase : public Behaviour {
 public:
  static inline Handle<TutBuildBase> THIS;

  static constexpr const char* kStartTag = "Spawn";
  static constexpr const char* kEndTag = "End";
  static constexpr int kFanCreep1 = 11;
  static constexpr float kHintMoveSeconds = 1;
  static constexpr float kHintFadeSeconds = 0.5f;

  TutorialPanel panel;
  Handle<GameObject> objTutorial;
  Handle<GameObject> objLockTop, objLockButton, objLockBottom, objLockDragEnemyTut;
  Handle<GameObject> startPoint, endPoint;
  Handle<GameObject> skeletonHandObject;  // a hand in the world, on the end point
  Handle<GameObject> objTutDragEnd;
  Handle<GameObject> trnObject, objDrawPlatform, objErasePlatform, objDrawBlockAnim;
  Handle<GameObject> objEnemy, objDragEnemy;
  // The hint lives in the world, over the grid: its hand, the icon of the object to place, its background.
  Handle<Renderer> sprHand, spriteRenderIcon, spriteRenderBg;
  Vector2 posStartDraw;
  const Vector2 vecFan{22, 3};
  const Vector2 vecDrone{10, 1};
  Handle<GameObject> trnSpecial, objTestBase;

  int step = 0;

  void SetUpTutorial(int mstep, const char* text, bool isLeft, GameObject* objHighLight);
  void HandPointingObject(int mstep, const char* text, bool isLeft, GameObject* trnHighLight);
  void BackObjHightToParrent() { panel.BackObjHightToParrent(); }
  void SetLock(bool lockTop, bool lockButton, bool lockBottom);
  // The drag hint toward where the first object still to place should go.
  void StartSequence();

  // The tap on the dim panel.
  void ConpleteStep();

  void ClickPointEnd();
  void CompleteDragPointEnd();
  void ClickDraw();
  void CompleteDraw();
  void ClickEnemyTab();
  void OnDragEnemy();
  void DragOneEnemy();
  void CompleteDragEnemy();

  void Start() override;
  void OnDestroy() override;

 private:
  void HidePanel();
  void ReleaseEditorDrag();
  void HideDragHint();
};

// The end point's target in the editor lesson: the dragged end point reaching it moves the
// lesson on, once.
class CollisonPointEndMoving : public Behaviour {
 public:
  void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace game
