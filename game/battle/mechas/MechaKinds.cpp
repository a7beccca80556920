#include "game/battle/mechas/MechaKinds.hpp"

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Renderer.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/battle/BattleTemplates.hpp"
#include "game/battle/mechas/BulletPlayer.hpp"
#include "game/battle/mechas/BulletPlayer3.hpp"
#include "game/battle/mechas/Dorizav.hpp"
#include "game/battle/mechas/SKillVuzur.hpp"
#include "game/battle/mechas/TimedHitBox.hpp"
#include "game/battle/mechas/VodBoom.hpp"
#include "game/battle/mechas/Vod.hpp"
#include "game/battle/mechas/Vuzur.hpp"
#include "game/frame/ObjTag.hpp"
#include "game/frame/ObjectPooling.hpp"

namespace game::MechaKinds {

namespace {

constexpr int kPooledShots = 20;
constexpr int kPooledBombs = 4;
constexpr float kComboBoxSeconds = 0.15f;
constexpr float kDashBoxSeconds = 0.4f;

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
  zone.SetTrigger(true);
  return box;
}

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
  dash.AddComponent<TimedHitBox>().seconds = kDashBoxSeconds;
  dash.SetActive(false);
  dorizav.objDashBox = &dash;
  GameObject& combo = HitBox(root, "ComboBox", kDorizavComboTag, {1.0f, 1.0f}, {1.6f, 1.6f});
  combo.AddComponent<TimedHitBox>().seconds = kComboBoxSeconds;
  combo.SetActive(false);
  dorizav.objComboBox = &combo;
  dorizav.audioSpecialSkill = AudioClip::Named("dorizav_skill");
  for (std::size_t step = 0; step < dorizav.audioComboAttack.size(); ++step)
    dorizav.audioComboAttack[step] = AudioClip::Named("dorizav_combo" + std::to_string(step + 1));
  return dorizav;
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
  root.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
  auto& zone = root.AddComponent<BoxCollider2D>();
  zone.SetSize(size);
  zone.SetTrigger(true);
  Look(root, size, color);
  return root;
}

void BuildVuzurShot(GameObject& root) {
  Shot(root, ObjTag::bulletPlayer, {0.6f, 0.2f}, {0.6f, 0.85f, 1, 1});
  root.AddComponent<BulletPlayer>().spriteRendere = root.GetComponent<Renderer>();
}

void BuildVodShot(GameObject& root) {
  Shot(root, ObjTag::bulletVod, {0.35f, 0.35f}, {0.55f, 1, 0.45f, 1});
  root.AddComponent<BulletPlayer3>();
}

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
  body.SetConstraints(kFreezeRotation);
  root.AddComponent<CircleCollider2D>().SetRadius(0.3f);
  Look(root, {0.6f, 0.6f}, {0.3f, 0.6f, 0.25f, 1});
  auto& skeleton = root.AddComponent<SkeletonAnimation>();
  skeleton.skeletonName = "vod_boom";
  GameObject& blast = HitBox(root, "HitBox", ObjTag::boomVod, {}, {3.0f, 3.0f});
  Look(blast, {3.0f, 3.0f}, {1, 0.7f, 0.2f, 0.35f});
  blast.SetActive(false);
  auto& bomb = root.AddComponent<VodBoom>();
  bomb.skeletonAnim = &skeleton;
  bomb.rig = &body;
  bomb.hitBox = &blast;
}

}  // namespace

void RegisterAll(Engine& engine) {
  const std::vector<std::string>& names = BattleTemplates::MechaTemplateNames();
  const BattleTemplates::ControllerFactory factories[] = {AddVuzur, AddDorizav, AddVod};
  for (std::size_t kind = 0; kind < std::size(factories) && kind < names.size(); ++kind)
    BattleTemplates::RegisterMecha(engine, names[kind], kind, factories[kind]);
  engine.RegisterTemplate(ObjTag::bulletPlayer, BuildVuzurShot);
  engine.RegisterTemplate(ObjTag::bulletVod, BuildVodShot);
  engine.RegisterTemplate(ObjTag::skillVuzur, BuildVuzurSkill);
  engine.RegisterTemplate(ObjTag::vodBoom, BuildVodBomb);
}

void AddPoolItems(ObjectPooling& pool) {
  for (const std::string* tag : {&ObjTag::bulletPlayer, &ObjTag::bulletVod, &ObjTag::skillVuzur})
    pool.items.push_back({*tag, kPooledShots, *tag, true});
  pool.items.push_back({ObjTag::vodBoom, kPooledBombs, ObjTag::vodBoom, true});
}

}  // namespace game::MechaKinds
