/*
 * Turns a JSON description into scene objects under one "Level" root: solid boxes, a spawn point
 * and limits for an existing camera. Each part is checked by itself, so a bad box or a missing
 * spawn point is logged and the rest is still built.
 */
#include "game/scenes/BattleTestLevel.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.hpp"
#include "engine/core/JsonReading.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Renderer.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/render/FollowCamera2D.hpp"

namespace game::BattleTestLevel {

namespace {
using Json = nlohmann::json;

// Accepts exactly two numbers and leaves out untouched otherwise. Callers pass a null value for a
// missing key, which fails here like a malformed one.
bool ReadPair(const Json& value, Vector2& out) {
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) return false;
  out = {value[0].get<float>(), value[1].get<float>()};
  return true;
}
}  // namespace

void Build(Engine& engine, std::string_view text) {
  const Json doc = JsonReading::ParseOrDiscard<Json>(text, JsonReading::kMaxAssetBytes);
  if (!doc.is_object()) {
    Log::Error("test level: not a JSON object");
    return;
  }
  GameObject& level = engine.CreateGameObject("Level");
  for (const Json& box : doc.value("ground", Json::array())) {
    Vector2 center, size;
    // The object test must come first, because value() throws on anything but an object.
    if (!box.is_object() || !ReadPair(box.value("center", Json()), center) ||
        !ReadPair(box.value("size", Json()), size)) {
      Log::Error("test level: a ground box without center and size");
      continue;
    }
    GameObject& solid = engine.CreateGameObject(box.value("name", "Ground"), &level.transform());
    solid.SetLayer(Layers::kGround);
    solid.transform().SetPosition(center);
    // The collider and the renderer get the same size, so the visible box matches the solid one.
    solid.AddComponent<BoxCollider2D>().SetSize(size);
    auto& look = solid.AddComponent<Renderer>();
    look.size = size;
    look.color = {0.42f, 0.44f, 0.5f, 1};
  }
  Vector2 spawn;
  if (ReadPair(doc.value("spawn", Json()), spawn)) {
    GameObject& point = engine.CreateGameObject("Spawn", &level.transform());
    point.SetTag("Spawn");
    point.transform().SetPosition(spawn);
  } else {
    Log::Error("test level: no spawn point");
  }
  // Bounds are optional: unless there are exactly four numbers, the camera keeps its settings and
  // nothing is logged.
  const Json bounds = doc.value("bounds", Json());
  const bool boundsOk =
      bounds.is_array() && bounds.size() == 4 &&
      std::all_of(bounds.begin(), bounds.end(), [](const Json& v) { return v.is_number(); });
  if (boundsOk)
    if (auto* camera = engine.FindObjectOfType<FollowCamera2D>(true)) {
      camera->useNumericBoundaries = true;
      camera->SetNumericBoundaries(bounds[0].get<float>(), bounds[1].get<float>(), bounds[2].get<float>(),
                                   bounds[3].get<float>());
    }
}

}  // namespace game::BattleTestLevel
