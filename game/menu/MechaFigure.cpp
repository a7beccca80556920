/*
 * Finds a skin's idle animation by exact, case-sensitive name in a small constant table, and
 * dresses a figure in the order skin, pose, animation.
 */
#include "game/menu/MechaFigure.hpp"

#include "engine/anim/SkeletonAnimation.hpp"

namespace game::MechaFigure {

const char* IdleAnimation(std::string_view skin) {
  struct Entry {
    std::string_view skin;
    const char* animation;
  };
  static constexpr Entry kIdles[] = {{"Vuzur", "idle_vuzur"}, {"Stryker", "idle_stryker"}, {"Vod", "idle_vod"},
                                     {"Verto", "idle_verto"}, {"Zizur", "idle_zizur"},     {"Gladian", "idle_gladian"}};
  for (const Entry& entry : kIdles)
    if (entry.skin == skin) return entry.animation;
  return nullptr;
}

void ChangeSkinsGraphics(SkeletonAnimation& figure, const std::string& skin, const char* fallback) {
  figure.SetSkin(skin);
  // Slots take up the new skin's attachments through this reset; without it they could keep those
  // of the old skin.
  figure.skeleton().SetToSetupPose();
  const char* idle = IdleAnimation(skin);
  if (!idle) idle = fallback;
  if (idle) figure.state().SetAnimation(0, idle, true);
}

}  // namespace game::MechaFigure
