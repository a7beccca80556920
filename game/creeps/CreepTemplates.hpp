#pragma once

class Engine;

namespace game {

class ObjectPooling;

// Templates of the creeps and of what they use from the pool (their shots, hit and death
// effects), and the pool items a battle needs for them.
namespace CreepTemplates {

// The template a creep kind is made from, or null while the kind has none.
const char* TemplateOfKind(int typeTile);
void RegisterAll(Engine& engine);
// Adds the pool items of the creeps' shots and effects and of the mechas' hit effects.
void AddPoolItems(ObjectPooling& pool);
// Hides every shown object of those pool items: the level's shots and effects.
void HidePooled(ObjectPooling& pool);
// The effect that marks an upgrade in the base editor, the battle's "TestEffect": its template
// and its pool item.
void AddUpgradeEffect(Engine& engine, ObjectPooling& pool);

}  // namespace CreepTemplates

}  // namespace game
