#pragma once

class Engine;

namespace game {

// Templates of the persistent managers that the "Login" scene carries.
namespace FrameTemplates {
inline constexpr const char* kMaster = "Master";
inline constexpr const char* kDatabaseManager = "DatabaseManager";
inline constexpr const char* kTransition = "Transition";
void RegisterAll(Engine& engine);
}  // namespace FrameTemplates

}  // namespace game
