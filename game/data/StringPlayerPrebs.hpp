#pragma once

namespace game {

// Keys of the device's preference store for the stored documents and sign-in tokens.
struct StringPlayerPrebs {
  static constexpr const char* IdTokenFacebook = "IdTokenFacebook";
  static constexpr const char* IdTokenGoogle = "IdTokenGoogle";
  static constexpr const char* TestTeamManager = "TestTeamManager";  // never written or read
  static constexpr const char* GachaManager = "GachaManager";
  static constexpr const char* UserData = "UserData";  // never written or read
  static constexpr const char* CurrentMapData = "MapData";
  static constexpr const char* BuildingMapdata = "MapDataNew";
  static constexpr const char* ByteImageMap = "ImageMap";  // never written or read
};

}  // namespace game
