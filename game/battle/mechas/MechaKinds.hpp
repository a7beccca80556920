#pragma once

class Engine;

namespace game {

class ObjectPooling;

// The six mecha kinds with their own attacks (Vertia with both forms): their templates, made on
// the battle's mecha body, and the templates and pool items of their projectiles.
namespace MechaKinds {

inline constexpr const char* kDorizavComboTag = "ComboStryker";

// After the battle's own templates, which it replaces for these kinds.
void RegisterAll(Engine& engine);
void AddPoolItems(ObjectPooling& pool);

}  // namespace MechaKinds

}  // namespace game
