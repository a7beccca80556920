#pragma once

class Engine;

// Registers the game's four scenes by name: "Login", "MainScreen", "Campain" and "EditMap".
namespace SceneRegistry {
void RegisterAll(Engine& engine);
inline constexpr const char* kLogin = "Login";
inline constexpr const char* kMainScreen = "MainScreen";
inline constexpr const char* kCampain = "Campain";
inline constexpr const char* kEditMap = "EditMap";
}  // namespace SceneRegistry
