#pragma once

class CanvasGroup;
class Transform;

namespace game {
class MainMenuCanvas;
}

namespace game::MainScreenScene {

// The campaign screen under canvas with its level detail page and its star bag popup, all hidden
// until the panel stack shows them; the returned group is the screen itself.
CanvasGroup& BuildCampaignPage(Transform& canvas, MainMenuCanvas& hub);

}  // namespace game::MainScreenScene
