#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

class CanvasGroup;
class SkeletonAnimation;

namespace game {

// The only way to change scene: a door closes over the screen, the UI stack is cleared, the
// scene loads behind the door, the door opens. One persistent instance, Master::transition.
class Transition : public Behaviour {
 public:
  // The door: "Close" and "Open" on track 0. While doorGroup blocks raycasts, nothing below
  // takes a touch.
  Handle<SkeletonAnimation> skeletonLoadScene;
  Handle<CanvasGroup> doorGroup;

  static constexpr const char* kShowAdsKey = "ShowAds";
  static constexpr const char* kCloseAnimation = "Close";
  static constexpr const char* kOpenAnimation = "Open";
  // Leaving a battle shows an advert every third time, from the fourth.
  static constexpr int kAdvertEvery = 3;
  static constexpr float kOpenDelaySeconds = 0.1f;

  // isTurnOnTopPanel and isTurnOnChacracter are 1 show, 0 hide, -1 leave unchanged; they are
  // applied behind the closed door. A call while a change is under way is ignored.
  static void LoadNewScene(const std::string& scene, int isTurnOnTopPanel, int isTurnOnChacracter);
  // The door with other half-way and end actions (time and delay are not used).
  void doTransition(std::function<void()> onHalfComplete, std::function<void()> onComplete, float time,
                    float delay);
  // From the start of a change until the door begins to open.
  bool isChanging() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  bool Begin(std::function<void()> onHalfComplete, std::function<void()> onComplete);
  Routine DoorRoutine(std::function<void()> onHalfComplete, std::function<void()> onComplete);
  void CountBattleExit() const;
  void SetDoorBlocking(bool blocking);

  RoutineHandle routine_;
  bool changing_ = false;
};

}  // namespace game
