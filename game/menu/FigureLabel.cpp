/*
 * Copies the figure's current skin name into the label on every LateUpdate, touching the text only
 * when it differs.
 */
#include "game/menu/FigureLabel.hpp"

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/ui/Text.hpp"

namespace game {

void FigureLabel::LateUpdate() {
  SkeletonAnimation* skeleton = figure.Get();
  Text* text = label.Get();
  if (skeleton && text && text->text != skeleton->skeleton().skinName()) text->text = skeleton->skeleton().skinName();
}

}  // namespace game
