#pragma once

class Engine;

namespace game {

class ObjectPooling;

// Templates of the creeps that throw something at the mecha (the thrower's bombs, the spider's
// webs, the catcher's hook) and the pool items of what they throw.
namespace ThrowingCreepTemplates {

// The template of the kind, or null when it is none of these.
const char* TemplateOfKind(int typeTile);
void RegisterAll(Engine& engine);
void AddPoolItems(ObjectPooling& pool);
void HidePooled(ObjectPooling& pool);

}  // namespace ThrowingCreepTemplates

}  // namespace game
