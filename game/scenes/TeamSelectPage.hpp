#pragma once

class CanvasGroup;
class Engine;
class Transform;

namespace game {
class MainMenuCanvas;
}

namespace game::MainScreenScene {

// The roster screen "Team Selected" under canvas, with its unit panel, the popups of growth,
// sale and repair, and the catalogue page; each hidden until the panel stack shows it.
CanvasGroup& BuildTeamSelectPage(Transform& canvas, MainMenuCanvas& hub);
// The roster card ("ItemChracter"), the promotion row and the dragged chip.
void RegisterTeamSelectTemplates(Engine& engine);

}  // namespace game::MainScreenScene
