#pragma once
#include <string>
#include <vector>

class Engine;

namespace game::BattleTemplates {

// The mecha templates (from assets/battle/mechas.json) and the battle's pooled pickups and labels.
void RegisterAll(Engine& engine);
// Template names by TypeMecha - 1; the seventh is Vertia's heavy form.
const std::vector<std::string>& MechaTemplateNames();

}  // namespace game::BattleTemplates
