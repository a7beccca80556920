#pragma once

class Engine;

namespace game {

// Templates of the traps, the bounce pad and the crumbling platform, by tile kind.
namespace TrapTemplates {

// The template a trap or hazard kind is made from, or null when the kind is none of them.
const char* TemplateOfKind(int typeTile);
void RegisterAll(Engine& engine);

}  // namespace TrapTemplates

}  // namespace game
