#pragma once

class GameObject;

namespace game::MainScreenScene {

// Fills the profile page: its four tabs, the two league sub-tabs and the four lists.
void BuildPlayerInforPage(GameObject& page);

}  // namespace game::MainScreenScene
