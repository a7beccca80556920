/*
 * Shows a canvas group at full alpha and fades it out.
 */
#include "game/frame/Toast.hpp"

#include "engine/tween/Tweens.hpp"
#include "engine/ui/CanvasGroup.hpp"

namespace game::Toast {

void Play(CanvasGroup& toast, float seconds) {
  // Without this, an earlier fade would go on lowering the alpha of the new message.
  Tweens::Kill(toast);
  toast.alpha = 1;
  Handle<CanvasGroup> group(&toast);
  Tweens::Fade([group] { return group.Get() ? group.Get()->alpha : 0.0f; },
               [group](float a) {
                 if (CanvasGroup* g = group.Get()) g->alpha = a;
               },
               0, seconds)
      .SetEase(Ease::InQuad)
      .SetTarget(toast);
}

}  // namespace game::Toast
