#pragma once

class CanvasGroup;
class Transform;

namespace game {
class MainMenuCanvas;
}

namespace game::MainScreenScene {

// The shop page (tabs, capsules, deals, store products, rewarded videos, capsule info).
CanvasGroup& BuildShopPage(Transform& canvas, MainMenuCanvas& hub);
// The login reward board popup.
CanvasGroup& BuildDailyRewardPopup(Transform& canvas, MainMenuCanvas& hub);
// The daily quest page; its red dot goes on hubButton.
CanvasGroup& BuildDailyQuestPage(Transform& canvas, Transform& hubButton);
// The mecha pack popup.
CanvasGroup& BuildMechaPackPopup(Transform& canvas, MainMenuCanvas& hub);

}  // namespace game::MainScreenScene
