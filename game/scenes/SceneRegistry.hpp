#pragma once
#include <string_view>

class Engine;

// Registers the game's four scenes by name: "Login", "MainScreen", "Campain" and "EditMap", and the
// Google sign-in test panel "GooglePlusLogin".
namespace SceneRegistry {
void RegisterAll(Engine& engine);
// The battle scene; on a test level described in JSON when one is given (tests), else on the
// level the battle mode's map record describes.
void BuildCampain(Engine& engine, std::string_view levelJson);
inline constexpr const char* kLogin = "Login";
inline constexpr const char* kMainScreen = "MainScreen";
inline constexpr const char* kCampain = "Campain";
inline constexpr const char* kEditMap = "EditMap";
inline constexpr const char* kGooglePlusLogin = "GooglePlusLogin";
}  // namespace SceneRegistry
