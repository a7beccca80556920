#pragma once

class Engine;

namespace game {

// Templates of the frame: the persistent managers that the "Login" scene carries, and the sound,
// analytics and notification objects that every scene carries.
namespace FrameTemplates {
inline constexpr const char* kMaster = "Master";
inline constexpr const char* kDatabaseManager = "DatabaseManager";
inline constexpr const char* kTransition = "Transition";
inline constexpr const char* kGameSparksManager = "GameSparksManager";
inline constexpr const char* kSoundController = "SoundController";
inline constexpr const char* kFirebase = "Firebase";
// The base preview store; it survives every scene.
inline constexpr const char* kFirebaseStorage = "FirebaseStorageController";
inline constexpr const char* kObjectPooling = "ObjectPooling";
// The door of the scene transition: its skeleton asset, and the canvas order above every screen.
inline constexpr const char* kDoorSkeleton = "door";
inline constexpr int kDoorSortingOrder = 1000;
void RegisterAll(Engine& engine);
}  // namespace FrameTemplates

}  // namespace game
