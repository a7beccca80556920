#pragma once

class CanvasGroup;
class Transform;

namespace game {
class EditBaseCanvas;
}

namespace game::MainScreenScene {

// The base panel's page "Base" under canvas with its theme and boss popups, hidden until the
// panel stack shows it; the panel component sits on the page.
CanvasGroup& BuildBasePanelPage(Transform& canvas);

}  // namespace game::MainScreenScene
