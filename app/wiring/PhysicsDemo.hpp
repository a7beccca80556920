#pragma once

class Engine;

// A scene for checking physics by hand ("mechasquad --scene PhysicsDemo"): a box mecha on a
// floor, walked by the "Horizontal" axis and jumping on "Jump", a block to bump into, and a
// trigger that logs when something enters and leaves it. Needs the engine's PhysicsWorld.
inline constexpr const char* kPhysicsDemoScene = "PhysicsDemo";
void RegisterPhysicsDemo(Engine& engine);
