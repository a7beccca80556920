#pragma once

class CanvasGroup;
class Transform;

namespace game::MainScreenScene {

// The find-match page under canvas, hidden until the panel stack shows it.
CanvasGroup& BuildFindMatchPage(Transform& canvas);

}  // namespace game::MainScreenScene
