#pragma once
#include <string>

class Engine;

namespace game {

// The scene "EditMap": the camera with its touch picking, the editor with the grid's object
// templates, the palette's platform count and the texts of capacity, balances and owed costs.
namespace EditMapScene {

inline constexpr const char* kTemplatePrefix = "EditorTile";
inline constexpr const char* kItemTemplate = "EditorPaletteItem";
// The editor's template of a kind (0 the border brick, 3 the platform block).
std::string TemplateOfKind(int kind);
void RegisterTemplates(Engine& engine);
void Build(Engine& engine);

}  // namespace EditMapScene

}  // namespace game
