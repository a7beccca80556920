#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class Engine;
class GameObject;

namespace game {
class PlayerController;
}

namespace game::BattleTemplates {

// Adds a kind's controller class to a mecha template under construction.
using ControllerFactory = std::function<PlayerController&(GameObject&)>;

// The mecha templates (from assets/battle/mechas.json) and the battle's pooled pickups and labels.
void RegisterAll(Engine& engine);
// The pooled floating labels alone ("SubHealth", "TxtCollected"), for scenes without a battle.
void RegisterFloatingLabels(Engine& engine);
// A mecha template: the body, mover, look and sounds of kind kindIndex (TypeMecha - 1; 6 is
// Vertia's heavy form) with the controller the factory adds.
void RegisterMecha(Engine& engine, const std::string& templateName, std::size_t kindIndex,
                   ControllerFactory addController);
// Template names by TypeMecha - 1; the seventh is Vertia's heavy form.
const std::vector<std::string>& MechaTemplateNames();

}  // namespace game::BattleTemplates
