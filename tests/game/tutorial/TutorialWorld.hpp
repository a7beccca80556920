#pragma once
// What a player sees of the tutorial panel, in any scene: the bubble's words, the lifted control,
// the hand; taps go through the UI as a finger's do.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/tutorial/TutorialPanel.hpp"
#include "tests/support/TestWorld.hpp"
#include "tests/support/UiDriver.hpp"

namespace tutorial_test {

// A corner of the screen that only the dim panel covers.
inline constexpr Vector2 kPanelCorner{1275, 705};
inline constexpr const char* kLifted = "TutorialCanvas/PanelTutorial/trnPanel/";

struct PanelView {
  const game::TutorialPanel& panel;

  bool shown() const { return panel.isShown(); }
  // The words of the bubble a player can read, "" when the panel shows none.
  std::string bubble() const {
    if (!shown()) return "";
    for (auto [tab, text] : {std::pair{panel.objTabLeft.Get(), panel.txtLeft.Get()},
                             std::pair{panel.objTabRight.Get(), panel.txtRight.Get()}})
      if (tab && tab->activeSelf() && text) return text->text;
    return "";
  }
  bool left() const { return panel.objTabLeft.Get() && panel.objTabLeft.Get()->activeSelf(); }
  std::string lifted() const {
    const GameObject* o = panel.cacheObject.Get();
    return o ? o->name() : "";
  }
  bool hand() const {
    const SkeletonAnimation* h = panel.skeletonHand.Get();
    return h && h->gameObject().activeSelf();
  }
};

inline void TapPanel(TestWorld& world) {
  UiDriver::Tap(world, kPanelCorner);
}

}  // namespace tutorial_test
