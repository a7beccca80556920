#pragma once

class Engine;

namespace game {

// The scene "MainScreen": the hub page with its buttons, the panels of the screens it opens
// (placeholders until those screens exist) and the persistent top bar.
namespace MainScreenScene {
inline constexpr const char* kTopPanel = "TopPanel";
// Above every screen, below the door of the scene transition.
inline constexpr int kTopPanelSortingOrder = 100;
void RegisterTemplates(Engine& engine);
void Build(Engine& engine);
}  // namespace MainScreenScene

}  // namespace game
