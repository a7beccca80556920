#pragma once
#include <functional>

#include "engine/core/Math.hpp"

class GameObject;
class Transform;

namespace game {
struct TeamView;
}

namespace game::MainScreenScene {

// The three slots of a team view in a row from the first slot's place; underSlot adds what lies
// beneath a slot's card (find-match's lead button) before the card is drawn over it.
void BuildTeamViewSlots(Transform& page, TeamView& view, Vector2 first,
                        const std::function<void(GameObject& slot, int index)>& underSlot = {});

}  // namespace game::MainScreenScene
