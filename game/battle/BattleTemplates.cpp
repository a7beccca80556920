/*
 * Turns one JSON asset into engine templates for mechas, and adds fixed templates for the drop
 * item and the floating labels. Data loads the asset once, laying its values over built-in
 * defaults, and everything else reads that shared result. Registering stores a callback holding a
 * kind index and a controller factory; when the engine runs it on a new root object, BuildMecha
 * adds the components, lets the factory add the controller and then fills in the controller's
 * fields.
 */
#include "game/battle/BattleTemplates.hpp"

#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/JsonReading.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Renderer.hpp"
#include "engine/core/Resources.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CharacterMover2D.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/battle/BattlePool.hpp"
#include "game/battle/DropItem.hpp"
#include "game/battle/HealthSub.hpp"
#include "game/battle/mechas/HurtFlashEffect.hpp"
#include "game/battle/mechas/PlayerController.hpp"

namespace game::BattleTemplates {

namespace {

using Json = nlohmann::json;

constexpr const char* kAsset = "battle/mechas";
constexpr const char* kPlayerTag = "Player";

struct AnimationNames {
  std::string flyLower = "fly", jumpDouble = "jump_double", runLower = "run", idleLower = "idle",
              getHitAnim = "hit", dead = "dead", dash = "dash", specialSkill = "skill",
              transitionBoss = "transition_boss";
};

// One row of the kind table; its position there, not its name, is what a kind index refers to.
struct Kind {
  std::string templateName, skeleton;
  Color color;
};

// What a mecha template is made of; the defaults stand for a missing or bad asset.
struct MechaData {
  std::vector<std::string> mask{"Ground", "CollisonPlayer"};
  float skinWidth = 0.015f;
  int horizontalRays = 4, verticalRays = 4;
  Vector2 bodySize{1.4f, 2.0f}, bodyOffset{0, 1.0f};
  float timeToJumpApex = 0.45f;
  Vector2 scaleRight{0.7f, 0.7f}, scaleLeft{-0.7f, 0.7f};
  std::vector<Vector2> hitPoints{{0, 0.6f}, {0, 1.0f}, {0, 1.5f}};
  AnimationNames animations;
  std::string jumpClip = "mecha_jump", dashClip = "mecha_dash";
  Color flashColor{1, 0.3f, 0.3f, 1};
  // The order is part of the contract: kind indices point into this list, and the asset overrides
  // it position by position. Its length also fixes how many kinds exist, since Load never adds or
  // removes a row.
  std::vector<Kind> kinds{{"Vuzur", "mecha_vuzur", {0.25f, 0.55f, 1, 1}},
                          {"Dorizav", "mecha_dorizav", {0.9f, 0.45f, 0.2f, 1}},
                          {"Vod", "mecha_vod", {0.35f, 0.8f, 0.35f, 1}},
                          {"Zizur", "mecha_zizur", {0.75f, 0.35f, 0.9f, 1}},
                          {"Gladian", "mecha_gladian", {0.9f, 0.8f, 0.25f, 1}},
                          {"VertiaAmode", "mecha_vertia", {0.3f, 0.85f, 0.85f, 1}},
                          {"VertiaDmode", "mecha_vertia_heavy", {0.15f, 0.5f, 0.55f, 1}}};
};

// All or nothing: unless the value is an array of exactly two numbers the whole fallback is
// returned, so [1, "x"] does not yield a half-read vector.
Vector2 ReadVector(const Json& value, Vector2 fallback) {
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
    return fallback;
  return {value[0].get<float>(), value[1].get<float>()};
}

// Needs exactly four numbers; an RGB triple without alpha gives the fallback.
Color ReadColor(const Json& value, Color fallback) {
  if (!value.is_array() || value.size() != 4) return fallback;
  for (const Json& part : value)
    if (!part.is_number()) return fallback;
  return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(), value[3].get<float>()};
}

// A missing key or a value of another type leaves out untouched, which is how the defaults
// survive. For an int field a fractional number is truncated, so 4.7 reads as 4.
template <typename T>
void ReadNumber(const Json& object, const char* key, T& out) {
  if (auto it = object.find(key); it != object.end() && it->is_number()) out = it->get<T>();
}

void ReadText(const Json& object, const char* key, std::string& out) {
  if (auto it = object.find(key); it != object.end() && it->is_string()) out = it->get<std::string>();
}

// Starts from a fully defaulted MechaData and overrides it field by field, so one bad entry costs
// that entry alone and the result is usable whatever the asset holds.
MechaData Load() {
  MechaData data;
  const std::optional<std::string> text = Resources::LoadText(kAsset);
  // A missing asset becomes a null Json, so it fails the is_object test below and takes the same
  // path as a document of the wrong shape.
  const Json doc = text ? JsonReading::ParseOrDiscard<Json>(*text, JsonReading::kMaxAssetBytes) : Json();
  if (!doc.is_object()) {
    Log::Error("battle: ", kAsset, " is missing or not a JSON object; the built-in mecha templates are used");
    return data;
  }
  if (auto mover = doc.find("mover"); mover != doc.end() && mover->is_object()) {
    if (auto mask = mover->find("collisionMask"); mask != mover->end() && mask->is_array()) {
      // A list in the asset replaces the default layers instead of adding to them; an empty array
      // therefore leaves the mover with no layers to collide with.
      data.mask.clear();
      for (const Json& name : *mask)
        if (name.is_string()) data.mask.push_back(name.get<std::string>());
    }
    ReadNumber(*mover, "skinWidth", data.skinWidth);
    ReadNumber(*mover, "horizontalRayCount", data.horizontalRays);
    ReadNumber(*mover, "verticalRayCount", data.verticalRays);
  }
  if (auto body = doc.find("body"); body != doc.end() && body->is_object()) {
    // An absent key yields a null Json, which ReadVector rejects, so the field is assigned its own
    // current value.
    data.bodySize = ReadVector(body->value("size", Json()), data.bodySize);
    data.bodyOffset = ReadVector(body->value("offset", Json()), data.bodyOffset);
  }
  ReadNumber(doc, "timeToJumpApex", data.timeToJumpApex);
  data.scaleRight = ReadVector(doc.value("scaleRight", Json()), data.scaleRight);
  data.scaleLeft = ReadVector(doc.value("scaleLeft", Json()), data.scaleLeft);
  if (auto points = doc.find("pointHitDames"); points != doc.end() && points->is_array()) {
    data.hitPoints.clear();
    // A malformed point is kept as a default Vector2 instead of being dropped, so the points after
    // it keep their indices.
    for (const Json& point : *points) data.hitPoints.push_back(ReadVector(point, {}));
  }
  if (auto names = doc.find("animations"); names != doc.end() && names->is_object()) {
    AnimationNames& a = data.animations;
    ReadText(*names, "flyLower", a.flyLower);
    ReadText(*names, "jumpDouble", a.jumpDouble);
    ReadText(*names, "runLower", a.runLower);
    ReadText(*names, "idleLower", a.idleLower);
    ReadText(*names, "getHitAnim", a.getHitAnim);
    ReadText(*names, "dead", a.dead);
    ReadText(*names, "dash", a.dash);
    ReadText(*names, "specialSkill", a.specialSkill);
    ReadText(*names, "transitionBoss", a.transitionBoss);
  }
  if (auto audio = doc.find("audio"); audio != doc.end() && audio->is_object()) {
    ReadText(*audio, "jump", data.jumpClip);
    ReadText(*audio, "dash", data.dashClip);
  }
  data.flashColor = ReadColor(doc.value("flashColor", Json()), data.flashColor);
  if (auto kinds = doc.find("kinds"); kinds != doc.end() && kinds->is_array()) {
    if (kinds->size() != data.kinds.size())
      Log::Error("battle: ", kAsset, " lists ", kinds->size(), " mecha kinds instead of ", data.kinds.size());
    // Stops at the shorter of the two lists. If the asset lists five kinds, indices 0 to 4 are
    // overridden and 5 and 6 stay built in; an eighth entry would be ignored.
    for (std::size_t i = 0; i < kinds->size() && i < data.kinds.size(); ++i) {
      const Json& kind = (*kinds)[i];
      // Skipping leaves this row at its defaults without shifting the later ones.
      if (!kind.is_object()) continue;
      ReadText(kind, "template", data.kinds[i].templateName);
      ReadText(kind, "skeleton", data.kinds[i].skeleton);
      data.kinds[i].color = ReadColor(kind.value("color", Json()), data.kinds[i].color);
    }
  }
  return data;
}

// The first call loads the asset and later calls return the same object, so edits to the asset
// during a run have no effect. The references handed out stay valid until the program exits.
const MechaData& Data() {
  static const MechaData data = Load();
  return data;
}

// The kind's own controller class; every kind plays on the base until its attacks are written.
PlayerController& AddBaseController(GameObject& root) {
  return root.AddComponent<PlayerController>();
}

// Expects kindIndex to be in range, which RegisterMecha checks before it stores the callback.
void BuildMecha(GameObject& root, std::size_t kindIndex, const ControllerFactory& addController) {
  const MechaData& data = Data();
  const Kind& kind = data.kinds[kindIndex];
  Engine& engine = root.engine();
  root.SetLayer(Layers::kPlayer);
  root.SetTag(kPlayerTag);
  root.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
  auto& body = root.AddComponent<BoxCollider2D>();
  body.SetSize(data.bodySize);
  body.SetOffset(data.bodyOffset);
  auto& mover = root.AddComponent<CharacterMover2D>();
  // Cleared first so that the mask ends up as exactly the union of the listed layers, whatever the
  // mover had by default.
  mover.collisionMask = LayerMask::None();
  for (const std::string& layer : data.mask)
    mover.collisionMask = mover.collisionMask | LayerMask::GetMask({layer});
  mover.skinWidth = data.skinWidth;
  mover.horizontalRayCount = data.horizontalRays;
  mover.verticalRayCount = data.verticalRays;
  auto& look = root.AddComponent<Renderer>();
  look.size = data.bodySize;
  look.offset = data.bodyOffset;
  look.color = kind.color;
  // The label is the kind's own name from the table, which can differ from the name the template
  // was registered under.
  look.label = kind.templateName;
  look.sortingOrder = 10;
  root.AddComponent<SkeletonAnimation>().skeletonName = kind.skeleton;
  root.AddComponent<HurtFlashEffect>().flashColor = data.flashColor;
  auto& sound = root.AddComponent<AudioSource>();

  // Runs after the shared components are attached, so a factory can find them on the root. The
  // assignments below come later and overwrite anything the factory put in those fields.
  PlayerController& mecha = addController(root);
  mecha.fxSound = &sound;
  mecha.audioJump = AudioClip::Named(data.jumpClip);
  mecha.audioDash = AudioClip::Named(data.dashClip);
  mecha.timeToJumpApex = data.timeToJumpApex;
  mecha.normalScaleRight = data.scaleRight;
  mecha.normalScaleLeft = data.scaleLeft;
  mecha.flyLower = data.animations.flyLower;
  mecha.jumpDouble = data.animations.jumpDouble;
  mecha.runLower = data.animations.runLower;
  mecha.idleLower = data.animations.idleLower;
  mecha.getHitAnim = data.animations.getHitAnim;
  mecha.dead = data.animations.dead;
  mecha.dash = data.animations.dash;
  mecha.specialSkill = data.animations.specialSkill;
  mecha.transitionBoss = data.animations.transitionBoss;
  // The points are children with local positions, so they follow the mecha and its scale. The
  // defaults give HitPoint0, HitPoint1 and HitPoint2 at heights 0.6, 1.0 and 1.5.
  for (std::size_t i = 0; i < data.hitPoints.size(); ++i) {
    GameObject& point = engine.CreateGameObject("HitPoint" + std::to_string(i), &root.transform());
    point.transform().SetLocalPosition(data.hitPoints[i]);
    mecha.pointHitDames.emplace_back(&point);
  }
}

// Shared by both floating labels, which differ in tag and colour. HealthSub gets a pointer to the
// renderer on its own object, so the renderer has to be added first.
void BuildLabel(GameObject& root, const char* tag, Color ink) {
  root.SetTag(tag);
  auto& text = root.AddComponent<Renderer>();
  text.size = {1.6f, 0.6f};
  text.color = ink;
  text.sortingOrder = 50;
  root.AddComponent<HealthSub>().txtHealth = &text;
}

void BuildDrop(GameObject& root) {
  root.SetTag(BattlePool::kDropItem);
  auto& zone = root.AddComponent<BoxCollider2D>();
  zone.SetSize({0.6f, 0.6f});
  // Makes the collider a trigger, so it reports overlaps without blocking movement.
  zone.SetTrigger(true);
  auto& look = root.AddComponent<Renderer>();
  look.size = {0.6f, 0.6f};
  look.color = {1, 0.85f, 0.2f, 1};
  look.sortingOrder = 5;
  root.AddComponent<DropItem>().sprRender = &look;
}

}  // namespace

// Built once from the loaded table, so it shows names overridden by the asset, in index order.
const std::vector<std::string>& MechaTemplateNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const Kind& kind : Data().kinds) out.push_back(kind.templateName);
    return out;
  }();
  return names;
}

void RegisterMecha(Engine& engine, const std::string& templateName, std::size_t kindIndex,
                   ControllerFactory addController) {
  // A bad index is refused here, at registration, so the error names the template and nothing is
  // registered under it.
  if (kindIndex >= Data().kinds.size()) {
    Log::Error("battle: no mecha kind ", kindIndex, " for the template ", templateName);
    return;
  }
  // The callback can run long after this call, so it owns the factory and copies the index;
  // BuildMecha looks up the kind data again through Data.
  engine.RegisterTemplate(templateName,
                          [kindIndex, addController = std::move(addController)](GameObject& root) {
                            BuildMecha(root, kindIndex, addController);
                          });
}

void RegisterAll(Engine& engine) {
  const MechaData& data = Data();
  for (std::size_t i = 0; i < data.kinds.size(); ++i)
    RegisterMecha(engine, data.kinds[i].templateName, i, AddBaseController);
  engine.RegisterTemplate(BattlePool::kDropItem, BuildDrop);
  RegisterFloatingLabels(engine);
}

void RegisterFloatingLabels(Engine& engine) {
  // Dark boxes with no opacity: only the white text shows.
  engine.RegisterTemplate(BattlePool::kSubHealth, [](GameObject& root) {
    BuildLabel(root, BattlePool::kSubHealth, {0.1f, 0, 0, 0});
  });
  engine.RegisterTemplate(BattlePool::kTxtCollected, [](GameObject& root) {
    BuildLabel(root, BattlePool::kTxtCollected, {0, 0.1f, 0, 0});
  });
}

}  // namespace game::BattleTemplates
