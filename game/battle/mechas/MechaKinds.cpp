/*
 * Builds the playable mechas and their projectiles as engine templates. RegisterAll ties a factory
 * to each template name; a factory adds the controller to the given root, then its fire points,
 * hit boxes and sounds. Zizur, Gladian and both Vertia forms also take values from the "attacks"
 * object of the battle/mechas asset, which is parsed once and shared, with a built-in fallback for
 * a missing or malformed value. AddPoolItems lists the projectile tags under the same names their
 * templates are registered with, so the two functions must stay in step.
 */
#include "game/battle/mechas/MechaKinds.hpp"

#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/JsonReading.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Renderer.hpp"
#include "engine/core/Resources.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/battle/BattleTemplates.hpp"
#include "game/battle/mechas/BulletPlayer.hpp"
#include "game/battle/mechas/BulletPlayer3.hpp"
#include "game/battle/mechas/Dorizav.hpp"
#include "game/battle/mechas/Gladian.hpp"
#include "game/battle/mechas/SKillVuzur.hpp"
#include "game/battle/mechas/TimedHitBox.hpp"
#include "game/battle/mechas/VertiaAmode.hpp"
#include "game/battle/mechas/VertiaDmode.hpp"
#include "game/battle/mechas/Vod.hpp"
#include "game/battle/mechas/VodBoom.hpp"
#include "game/battle/mechas/Vuzur.hpp"
#include "game/battle/mechas/Zizur.hpp"
#include "game/battle/mechas/ZizurBullet.hpp"
#include "game/frame/ObjTag.hpp"
#include "game/frame/ObjectPooling.hpp"

namespace game::MechaKinds {

namespace {

constexpr int kPooledShots = 20;
constexpr int kPooledBombs = 4;
// These lengths serve Dorizav, whose boxes are set in code; the kinds read from the asset take
// theirs from "seconds".
constexpr float kComboBoxSeconds = 0.15f;
constexpr float kDashBoxSeconds = 0.4f;

// The offset is in the parent's local space, so it follows the local scale that
// PlayerController::ApplyFacing swaps when the mecha turns. A point placed ahead of the body
// therefore needs no second position for the other facing.
GameObject& Child(GameObject& parent, const char* name, Vector2 at) {
  GameObject& child = parent.engine().CreateGameObject(name, &parent.transform());
  child.transform().SetLocalPosition(at);
  return child;
}

// A hit box of the mecha's attacks: on "BulletPlayer" with the tag that names the attack.
GameObject& HitBox(GameObject& parent, const char* name, const std::string& tag, Vector2 at, Vector2 size) {
  GameObject& box = Child(parent, name, at);
  box.SetLayer(Layers::kBulletPlayer);
  box.SetTag(tag);
  auto& zone = box.AddComponent<BoxCollider2D>();
  zone.SetSize(size);
  // A trigger reports overlaps without pushing bodies apart, so a swing can pass through what it
  // hits.
  zone.SetTrigger(true);
  return box;
}

// Gives an object a plain coloured rectangle. Bodies made here share one sorting order, so a new
// one that must lie above or below them needs its own value afterwards.
Renderer& Look(GameObject& object, Vector2 size, Color color) {
  auto& look = object.AddComponent<Renderer>();
  look.size = size;
  look.color = color;
  look.sortingOrder = 24;
  return look;
}

PlayerController& AddVuzur(GameObject& root) {
  auto& vuzur = root.AddComponent<Vuzur>();
  vuzur.posFire = &Child(root, "PosFire", {0.9f, 1.1f});
  vuzur.audioShoot = AudioClip::Named("vuzur_shoot");
  vuzur.audioSpecialSkill = AudioClip::Named("vuzur_skill");
  vuzur.audioRelease = AudioClip::Named("vuzur_release");
  return vuzur;
}

PlayerController& AddDorizav(GameObject& root) {
  auto& dorizav = root.AddComponent<Dorizav>();
  GameObject& dash = HitBox(root, "DashBox", ObjTag::skillStryker, {0.8f, 1.0f}, {2.4f, 2.0f});
  // The component's time limits how long the box stays out once the dash shows it; the box itself
  // starts hidden.
  dash.AddComponent<TimedHitBox>().seconds = kDashBoxSeconds;
  dash.SetActive(false);
  dorizav.objDashBox = &dash;
  GameObject& combo = HitBox(root, "ComboBox", kDorizavComboTag, {1.0f, 1.0f}, {1.6f, 1.6f});
  combo.AddComponent<TimedHitBox>().seconds = kComboBoxSeconds;
  combo.SetActive(false);
  dorizav.objComboBox = &combo;
  dorizav.audioSpecialSkill = AudioClip::Named("dorizav_skill");
  // Fills only the entries audioAtks already has and does not lengthen it. File names count from
  // 1, so entry 0 gets "dorizav_combo1".
  for (std::size_t step = 0; step < dorizav.audioAtks.size(); ++step)
    dorizav.audioAtks[step] = AudioClip::Named("dorizav_combo" + std::to_string(step + 1));
  return dorizav;
}

// ---- Zizur, Gladian and Vertia: their template data in the "attacks" of the mechas asset ----

using Json = nlohmann::json;

// The asset is loaded at the first call and kept for the life of the program, so references handed
// out by Section stay valid and later changes to the asset are not seen. A missing, oversized or
// unparsable text ends in an empty object, and the error is logged once, not once per mecha.
const Json& Attacks() {
  static const Json attacks = [] {
    const std::optional<std::string> text = Resources::LoadText("battle/mechas");
    Json doc = text ? JsonReading::ParseOrDiscard<Json>(*text, JsonReading::kMaxAssetBytes) : Json();
    // The checks come before the lookup because operator[] throws on a value such as a number and
    // would add a null entry for an absent key.
    if (doc.is_object() && doc.contains("attacks") && doc["attacks"].is_object()) return doc["attacks"];
    Log::Error("battle: battle/mechas has no \"attacks\"; Zizur, Gladian and Vertia use built-in data");
    return Json::object();
  }();
  return attacks;
}

// Returns a reference into from, or to one shared empty object when the key is absent or holds
// something else. Callers can therefore chain sections without checks: with no "zizur" at all,
// asking for its "bullet" still gives an empty object and the reads below it fall back.
const Json& Section(const Json& from, const char* key) {
  static const Json none = Json::object();
  auto it = from.find(key);
  return it != from.end() && it->is_object() ? *it : none;
}

// The value at key when it has the expected form, else the fallback (logged).
template <typename T>
T Read(const Json& from, const char* key, T fallback) {
  // An absent key is normal and stays silent; only a present value of the wrong type is logged.
  auto it = from.find(key);
  if (it == from.end()) return fallback;
  try {
    // The conversion is all or nothing: a list of names with one number in it throws, and the
    // whole list is replaced by the fallback. A whole number is accepted for a float, so
    // "seconds": 1 reads as 1.0.
    return it->get<T>();
  } catch (const Json::exception&) {
    Log::Error("battle: battle/mechas: \"", key, "\" has the wrong form; the built-in value is used");
    return fallback;
  }
}

// A point is written as [x, y]. An array with one number throws inside the conversion, so both
// coordinates fall back together and are not mixed with the template's.
Vector2 ReadPoint(const Json& from, const char* key, Vector2 fallback) {
  const auto p = Read<std::array<float, 2>>(from, key, {fallback.x, fallback.y});
  return {p[0], p[1]};
}

// A hit box of the template's, hidden until its attack shows it.
Handle<GameObject> TimedBox(GameObject& root, const Json& kind, const char* key, const char* defaultTag) {
  // The key names both the section in the asset and the child object. Without that section the box
  // is 1.8 by 1.8 at (1, 1) and lasts 0.15 s.
  const Json& box = Section(kind, key);
  GameObject& object = HitBox(root, key, Read<std::string>(box, "tag", defaultTag),
                              ReadPoint(box, "offset", {1.0f, 1.0f}), ReadPoint(box, "size", {1.8f, 1.8f}));
  object.AddComponent<TimedHitBox>().seconds = Read<float>(box, "seconds", 0.15f);
  object.SetActive(false);
  return &object;
}

// The combo of a melee kind: animations, step lengths, sounds and hit box.
void FillCombo(GameObject& root, MeleeMecha& mecha, const Json& kind, const char* defaultTag) {
  mecha.comboAnims = Read<std::vector<std::string>>(kind, "comboAnims", mecha.comboAnims);
  mecha.timeWaitCombos = Read<std::vector<float>>(kind, "timeWaitCombos", mecha.timeWaitCombos);
  // A mismatch is reported but not repaired. With 5 animations and 3 lengths, steps 3 and 4 hold
  // the mecha for the default length in MeleeMecha::ComboStep; surplus lengths are not used.
  if (mecha.timeWaitCombos.size() != mecha.comboAnims.size())
    Log::Error("battle: battle/mechas: a combo of ", mecha.comboAnims.size(), " animations has ",
               mecha.timeWaitCombos.size(), " step lengths");
  const std::string sound = Read<std::string>(kind, "audioAtks", "combo");
  mecha.audioAtks.clear();
  // Sound names count from 1: the prefix "combo" with three animations gives "combo1" to "combo3".
  for (std::size_t step = 0; step < mecha.comboAnims.size(); ++step)
    mecha.audioAtks.push_back(AudioClip::Named(sound + std::to_string(step + 1)));
  mecha.objComboBox = TimedBox(root, kind, "comboBox", defaultTag);
}

PlayerController& AddZizur(GameObject& root) {
  const Json& kind = Section(Attacks(), "zizur");
  auto& zizur = root.AddComponent<Zizur>();
  zizur.posFire = &Child(root, "PosFire", ReadPoint(kind, "posFire", {0.9f, 1.1f}));
  zizur.attackAnim = Read<std::string>(kind, "attackAnim", zizur.attackAnim);
  // The mask starts empty and gains one layer per name, so the asset's list replaces the built-in
  // "Enemy" and does not add to it. An empty list leaves the mask with no layer.
  zizur.enemyMask = LayerMask::None();
  for (const std::string& layer : Read<std::vector<std::string>>(kind, "enemyMask", {"Enemy"}))
    zizur.enemyMask = zizur.enemyMask | LayerMask::GetMask({layer});
  zizur.scaleBullet = ReadPoint(kind, "scaleBullet", zizur.scaleBullet);
  zizur.offset = ReadPoint(kind, "offset", zizur.offset);
  const Json& audio = Section(kind, "audio");
  zizur.audioShoot = AudioClip::Named(Read<std::string>(audio, "shoot", "zizur_shoot"));
  zizur.audioSpecialSkill = AudioClip::Named(Read<std::string>(audio, "specialSkill", "zizur_skill"));
  zizur.audioPrecast = AudioClip::Named(Read<std::string>(audio, "precast", "zizur_precast"));
  return zizur;
}

PlayerController& AddGladian(GameObject& root) {
  const Json& kind = Section(Attacks(), "gladian");
  auto& gladian = root.AddComponent<Gladian>();
  // These built-in steps must be in place before FillCombo reads the asset, and the number of
  // names must agree with kSteps, which sizes the lengths below.
  gladian.comboAnims = {"attack1", "attack2", "attack3", "attack4", "attack5"};
  gladian.timeWaitCombos.assign(Gladian::kSteps, 0.4f);
  FillCombo(root, gladian, kind, "ComboGladian");
  gladian.objSkillBox = TimedBox(root, kind, "skillBox", "SkillGladian");
  gladian.audioSpecialSkill = AudioClip::Named(Read<std::string>(kind, "audioSpecialSkill", "gladian_skill"));
  return gladian;
}

// Builds the default names "attack1" up to the form's step count, then lets the asset override
// them. Both forms share the combo tag and default sounds, so what tells them apart here is their
// section and number of steps.
void FillVertia(GameObject& root, VertiaForm& form, const Json& kind, int steps) {
  form.comboAnims.clear();
  for (int step = 1; step <= steps; ++step) form.comboAnims.push_back("attack" + std::to_string(step));
  form.timeWaitCombos.assign(static_cast<std::size_t>(steps), 0.3f);
  FillCombo(root, form, kind, "ComboVertia");
  form.audioSpecialSkill = AudioClip::Named(Read<std::string>(kind, "audioSpecialSkill", "vertia_skill"));
}

PlayerController& AddVertiaAmode(GameObject& root) {
  auto& form = root.AddComponent<VertiaAmode>();
  FillVertia(root, form, Section(Attacks(), "vertiaAmode"), VertiaAmode::kSteps);
  return form;
}

PlayerController& AddVertiaDmode(GameObject& root) {
  auto& form = root.AddComponent<VertiaDmode>();
  FillVertia(root, form, Section(Attacks(), "vertiaDmode"), VertiaDmode::kSteps);
  return form;
}

PlayerController& AddVod(GameObject& root) {
  auto& vod = root.AddComponent<Vod>();
  vod.posFire = &Child(root, "PosFire", {0.9f, 1.1f});
  vod.posVodBoom = &Child(root, "PosVodBoom", {0.6f, 1.3f});
  vod.audioShoot = AudioClip::Named("vod_shoot");
  vod.audioSpecialSkill = AudioClip::Named("vod_skill");
  return vod;
}

// A shot of the mecha: a kinematic trigger on "BulletPlayer" whose tag names it.
GameObject& Shot(GameObject& root, const std::string& tag, Vector2 size, Color color) {
  root.SetTag(tag);
  root.SetLayer(Layers::kBulletPlayer);
  // A kinematic body ignores gravity and forces and keeps the velocity MechaShot::Launch gives it,
  // so the shot flies straight until something changes that.
  root.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
  auto& zone = root.AddComponent<BoxCollider2D>();
  zone.SetSize(size);
  zone.SetTrigger(true);
  // Collider and picture take the same size, so what is seen is what hits.
  Look(root, size, color);
  return root;
}

void BuildVuzurShot(GameObject& root) {
  Shot(root, ObjTag::bulletPlayer, {0.6f, 0.2f}, {0.6f, 0.85f, 1, 1});
  // Shot must run first, because the renderer looked up here is the one it adds.
  root.AddComponent<BulletPlayer>().spriteRendere = root.GetComponent<Renderer>();
}

void BuildVodShot(GameObject& root) {
  Shot(root, ObjTag::bulletVod, {0.35f, 0.35f}, {0.55f, 1, 0.45f, 1});
  root.AddComponent<BulletPlayer3>();
}

void BuildZizurBullet(GameObject& root) {
  // The bullet's data lies one level deeper, inside Zizur's own section.
  const Json& bullet = Section(Section(Attacks(), "zizur"), "bullet");
  Shot(root, ObjTag::bulletZizur, ReadPoint(bullet, "size", {0.5f, 0.5f}), {0.8f, 0.45f, 1, 1});
  auto& skeleton = root.AddComponent<SkeletonAnimation>();
  skeleton.skeletonName = Read<std::string>(bullet, "skeleton", "zizur_bullet");
  auto& zizur = root.AddComponent<ZizurBullet>();
  zizur.skeleton = &skeleton;
  // Shot has already added this body; a second one is not needed.
  zizur.rig = root.GetComponent<Rigidbody2D>();
  const auto names = Read<std::vector<std::string>>(bullet, "animAttack", {});
  // Bounded by both lists: surplus names are ignored, and entries without a name keep the value
  // the component started with.
  for (std::size_t i = 0; i < names.size() && i < zizur.animAttack.size(); ++i)
    zizur.animAttack[i] = names[i];
}

// Does not go through Shot, because the root carries a round sensor and stays off the
// "BulletPlayer" layer. Only the child box is on that layer, and it is left active from the start,
// unlike the mechas' own attack boxes.
void BuildVuzurSkill(GameObject& root) {
  root.SetTag(ObjTag::skillVuzur);
  auto& body = root.AddComponent<Rigidbody2D>();
  body.SetBodyType(RigidbodyType2D::Kinematic);
  auto& sensor = root.AddComponent<CircleCollider2D>();
  sensor.SetRadius(0.4f);
  sensor.SetTrigger(true);
  Look(root, {0.9f, 0.9f}, {0.4f, 0.9f, 1, 0.9f});
  auto& skeleton = root.AddComponent<SkeletonAnimation>();
  skeleton.skeletonName = "vuzur_skill";
  HitBox(root, "HitBox", ObjTag::hitBoxSkillVuzur, {}, {1.0f, 1.0f});
  auto& blade = root.AddComponent<SKillVuzur>();
  blade.skeleton = &skeleton;
  blade.rig = &body;
}

void BuildVodBomb(GameObject& root) {
  root.SetTag(ObjTag::vodBoom);
  auto& body = root.AddComponent<Rigidbody2D>();
  // The body type is left at its default here, and the freeze keeps the bomb upright when it
  // touches something.
  body.SetConstraints(kFreezeRotation);
  root.AddComponent<CircleCollider2D>().SetRadius(0.3f);
  Look(root, {0.6f, 0.6f}, {0.3f, 0.6f, 0.25f, 1});
  auto& skeleton = root.AddComponent<SkeletonAnimation>();
  skeleton.skeletonName = "vod_boom";
  GameObject& blast = HitBox(root, "HitBox", ObjTag::boomVod, {}, {3.0f, 3.0f});
  // The blast's picture sits on the hit box object itself, so hiding or showing the box does the
  // same to the picture.
  Look(blast, {3.0f, 3.0f}, {1, 0.7f, 0.2f, 0.35f});
  blast.SetActive(false);
  auto& bomb = root.AddComponent<VodBoom>();
  bomb.skeletonAnim = &skeleton;
  bomb.rig = &body;
  bomb.hitBox = &blast;
}

}  // namespace

void RegisterAll(Engine& engine) {
  // Names and factories are paired by position, so a new kind must be inserted at the same place
  // in both lists. Vuzur, Vod, Zizur and Gladian stand at 0, 2, 3 and 4, one below the typeMecha
  // values 1, 3, 4 and 5 used for them in PlayerController::MovementRules. The loop ends with the
  // shorter list.
  const std::vector<std::string>& names = BattleTemplates::MechaTemplateNames();
  const BattleTemplates::ControllerFactory factories[] = {AddVuzur,   AddDorizav,     AddVod,        AddZizur,
                                                          AddGladian, AddVertiaAmode, AddVertiaDmode};
  for (std::size_t kind = 0; kind < std::size(factories) && kind < names.size(); ++kind)
    BattleTemplates::RegisterMecha(engine, names[kind], kind, factories[kind]);
  engine.RegisterTemplate(ObjTag::bulletPlayer, BuildVuzurShot);
  engine.RegisterTemplate(ObjTag::bulletVod, BuildVodShot);
  engine.RegisterTemplate(ObjTag::skillVuzur, BuildVuzurSkill);
  engine.RegisterTemplate(ObjTag::vodBoom, BuildVodBomb);
  engine.RegisterTemplate(ObjTag::bulletZizur, BuildZizurBullet);
}

// A tag added here also needs a template registered under that tag in RegisterAll. Bombs get a
// smaller stock than the other projectiles, 4 against 20.
void AddPoolItems(ObjectPooling& pool) {
  for (const std::string* tag :
       {&ObjTag::bulletPlayer, &ObjTag::bulletVod, &ObjTag::skillVuzur, &ObjTag::bulletZizur})
    pool.items.push_back({*tag, kPooledShots, *tag, true});
  pool.items.push_back({ObjTag::vodBoom, kPooledBombs, ObjTag::vodBoom, true});
}

}  // namespace game::MechaKinds
