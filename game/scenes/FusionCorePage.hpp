#pragma once

class CanvasGroup;
class Transform;

namespace game {
class GachaManagerUI;
}

namespace game::MainScreenScene {

// The Fusion Core page (its red dot goes on hubButton) and its confirmation popups.
CanvasGroup& BuildFusionCorePage(Transform& canvas, Transform& hubButton);
// The capsule opening popup and the full-screen reveal, over every page; the Fusion Core's collect
// control is the popup's.
void BuildCapsuleReveals(Transform& canvas, GachaManagerUI* fusionCore);

}  // namespace game::MainScreenScene
