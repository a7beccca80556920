/*
 * Assembles the object trees of the level's hazards in code, one template per tile kind. A
 * constant table pairs each kind with a template name, a colour and a build function. Registration
 * gives the engine one callback per row, and the callback passes its row to the build function.
 * The builders share small helpers for child objects, trigger boxes and coloured labels, then link
 * the behaviour components of one tree by plain pointers, so those objects have to live and die
 * together.
 */
#include "game/creeps/traps/TrapTemplates.hpp"

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Renderer.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/creeps/traps/Blade1.hpp"
#include "game/creeps/traps/BladeCollision.hpp"
#include "game/creeps/traps/BrokenPlatform.hpp"
#include "game/creeps/traps/Laser1.hpp"
#include "game/creeps/traps/LaserBeam.hpp"
#include "game/creeps/traps/LaserBoxController.hpp"
#include "game/creeps/traps/Mine1.hpp"
#include "game/creeps/traps/MineCollision.hpp"
#include "game/creeps/traps/MineExplosion.hpp"
#include "game/creeps/traps/Spike1.hpp"
#include "game/creeps/traps/Spike2.hpp"
#include "game/creeps/traps/Springs.hpp"
#include "game/creeps/traps/SpringsCollision.hpp"
#include "game/data/TypeTile.hpp"

namespace game::TrapTemplates {

namespace {

// Cells are one unit; what sits on the floor fills the lower part of its cell.
constexpr Vector2 kFloorStrip{0.9f, 0.4f};
// With a height of 0.4 centred at -0.3 the strip runs from -0.5 to -0.1, so its lower edge meets
// the bottom of a one-unit cell centred on the origin. Change both constants together.
constexpr Vector2 kFloorOffset{0, -0.3f};
constexpr int kTrapOrder = 6;
constexpr float kBladeSwing = 60;  // degrees each way from hanging straight down
// Distance from the pivot to the blade's centre. The pivot sits at y 0.5, so the blade hangs at
// 0.5 - 0.9 = -0.4 at rest and reaches about 0.78 to each side at 60 degrees.
constexpr float kBladeArm = 0.9f;

// One row of the table below. The build function receives its own row, which lets one function
// serve two kinds that differ only in tile number, colour or timing.
struct Kind {
  TypeTile kind;
  const char* name;
  void (*build)(GameObject& root, const Kind& kind);
  Color color;
  float seconds = 0;  // the blade's half swing
};

// The position is relative to the parent, so a part moves and turns with whatever it hangs from.
GameObject& Part(GameObject& parent, const char* name, Vector2 at) {
  GameObject& part = parent.engine().CreateGameObject(name, &parent.transform());
  part.transform().SetLocalPosition(at);
  return part;
}

// The returned reference lets a builder hand the renderer on to a behaviour, as the laser does
// with its beam.
Renderer& Paint(GameObject& object, Vector2 size, Vector2 offset, Color color, const char* label = "") {
  auto& look = object.AddComponent<Renderer>();
  look.size = size;
  look.offset = offset;
  look.color = color;
  look.label = label;
  look.sortingOrder = kTrapOrder;
  return look;
}

// A trigger reports overlaps without blocking movement; a solid box has to be added by hand, as
// the broken platform does.
BoxCollider2D& Zone(GameObject& object, Vector2 size, Vector2 offset) {
  auto& zone = object.AddComponent<BoxCollider2D>();
  zone.SetSize(size);
  zone.SetOffset(offset);
  zone.SetTrigger(true);
  return zone;
}

// The trap's own object, the first child of the root, with its skeleton and sound.
template <typename T>
T& Body(GameObject& root, const char* name, const char* skeleton) {
  GameObject& body = Part(root, name, {});
  // A null skeleton name leaves the component out, which is how the blade, drawn from plain
  // shapes, is built.
  if (skeleton) body.AddComponent<SkeletonAnimation>().skeletonName = skeleton;
  body.AddComponent<AudioSource>();
  return body.AddComponent<T>();
}

// The tile number kept in trapID is what separates kinds sharing a component, such as Mine1 and
// Mine2. The springs and the platform call Body directly and get no trapID here.
template <typename T>
T& TrapBody(GameObject& root, const Kind& kind, const char* skeleton) {
  T& trap = Body<T>(root, "Trap", skeleton);
  trap.trapID = static_cast<int>(kind.kind);
  return trap;
}

void BuildSpike1(GameObject& root, const Kind& kind) {
  GameObject& body = TrapBody<Spike1>(root, kind, "trap_spike").gameObject();
  Zone(body, kFloorStrip, kFloorOffset);
  Paint(body, kFloorStrip, kFloorOffset, kind.color, "^^");
}

void BuildSpike2(GameObject& root, const Kind& kind) {
  auto& spikes = TrapBody<Spike2>(root, kind, "trap_spike");
  spikes.activeSpikeAudio = AudioClip::Named("spike_active");
  Zone(spikes.gameObject(), kFloorStrip, kFloorOffset);
  Paint(spikes.gameObject(), kFloorStrip, kFloorOffset, kind.color, "^");
}

void BuildMine(GameObject& root, const Kind& kind) {
  auto& mine = TrapBody<Mine1>(root, kind, "trap_mine");
  mine.mineActiveAudio = AudioClip::Named("mine_active");
  mine.mineExplosionAudio = AudioClip::Named("mine_explosion");
  GameObject& body = mine.gameObject();
  // The blast must be the first child of the mine's object.
  GameObject& blast = Part(body, "Blast", {0, -0.3f});
  auto& circle = blast.AddComponent<CircleCollider2D>();
  // The drawn square is 1.2 wide, twice this radius, so picture and reach agree; change them
  // together.
  circle.SetRadius(0.6f);
  circle.SetTrigger(true);
  // The collider has a switch of its own, apart from the active flag of its object, and both start
  // off.
  circle.SetEnabled(false);
  Paint(blast, {1.2f, 1.2f}, {}, {1, 0.55f, 0.1f, 0.6f});
  auto& grow = blast.AddComponent<MineCollision>();
  grow.mine = &mine;
  // The member circleBox differs by component: here it is the blast object, in MineExplosion it is
  // the circle collider.
  grow.circleBox = &blast;
  blast.AddComponent<MineExplosion>().circleBox = &circle;
  blast.SetActive(false);
  Zone(body, {0.6f, 0.3f}, {0, -0.35f});
  Paint(body, {0.6f, 0.3f}, {0, -0.35f}, kind.color, "o");
}

void BuildLaser(GameObject& root, const Kind& kind) {
  auto& laser = TrapBody<Laser1>(root, kind, "trap_laser");
  laser.audioAttack = AudioClip::Named("laser_attack");
  Paint(laser.gameObject(), {0.5f, 0.15f}, {0, -0.42f}, {0.4f, 0.4f, 0.45f, 1});
  GameObject& beamObject = Part(laser.gameObject(), "Beam", {});
  auto& beam = beamObject.AddComponent<LaserBeam>();
  // This lookup relies on the laser's body having been given a skeleton, so the skeleton name
  // passed above must not be null.
  beam.skeleton = laser.gameObject().GetComponent<SkeletonAnimation>();
  beam.shownWhile = laser.animActive_Idle;
  // The hit box is 0.25 wide while the drawn beam is 0.15; both span the full height of the cell.
  beam.beam = &Zone(beamObject, {0.25f, 1}, {});
  beam.look = &Paint(beamObject, {0.15f, 1}, {}, kind.color);
  beamObject.AddComponent<LaserBoxController>().laser1 = &laser;
}

void BuildBlade(GameObject& root, const Kind& kind) {
  auto& blade = TrapBody<Blade1>(root, kind, nullptr);
  blade.bladeAudio = AudioClip::Named("blade_swing");
  Paint(blade.gameObject(), {0.3f, 0.1f}, {0, 0.45f}, {0.4f, 0.4f, 0.45f, 1});
  // The swing: a pivot at the top of the cell rocking to and fro.
  GameObject& pivot = Part(blade.gameObject(), "Pivot", {0, 0.5f});
  // Starting at -60 makes the endless yoyo run between -60 and 60; from zero it would swing to one
  // side only. One pass takes the row's seconds, so SwingBlade1 at 0.8 needs 1.6 seconds there and
  // back.
  pivot.transform().SetLocalRotation(-kBladeSwing);
  Tweens::Rotate(pivot.transform(), kBladeSwing, kind.seconds, RotateMode::Fast, Space::Local)
      .SetEase(Ease::InOutSine)
      .SetLoops(-1, LoopType::Yoyo);
  // Hanging the blade from the pivot turns the pivot's rotation into an arc, and the trigger box
  // travels along with the picture.
  GameObject& edge = Part(pivot, "Blade", {0, -kBladeArm});
  Zone(edge, {0.4f, 0.4f}, {});
  Paint(edge, {0.4f, 0.4f}, {}, kind.color, "X");
  edge.AddComponent<BladeCollision>().blade1 = &blade;
}

void BuildSprings(GameObject& root, const Kind& kind) {
  auto& pad = Body<Springs>(root, "Springs", "springs");
  pad.springAudio = AudioClip::Named("springs_push");
  Paint(pad.gameObject(), kFloorStrip, kFloorOffset, kind.color, "S");
  // The trigger sits on a child together with SpringsCollision, which gets a pointer back to the
  // pad on the parent.
  GameObject& trigger = Part(pad.gameObject(), "Trigger", {});
  Zone(trigger, kFloorStrip, kFloorOffset);
  trigger.AddComponent<SpringsCollision>().springs = &pad;
}

void BuildBrokenPlatform(GameObject& root, const Kind& kind) {
  auto& platform = Body<BrokenPlatform>(root, "Platform", "broken_platform");
  platform.audioBroken = AudioClip::Named("platform_broken");
  GameObject& body = platform.gameObject();
  // The trigger lies just over the top, where the mecha's feet are.
  Zone(body, {0.9f, 0.3f}, {0, 0.6f});
  Paint(body, {1, 1}, {}, kind.color, "::");
  // The solid box needs an object of its own because the ground layer is set per object, and the
  // body with the trigger is not put on that layer. The platform keeps a pointer to this box.
  GameObject& under = Part(body, "Under", {});
  under.SetLayer(Layers::kGround);
  platform.boxUnderPlatform = &under.AddComponent<BoxCollider2D>();
}

// The optional last number is the half swing and matters to blades only. Lookup stops at the first
// match, so a kind should appear once.
const Kind kKinds[] = {
    {TypeTile::Laser1, "Laser1", BuildLaser, {1, 0.2f, 0.2f, 0.8f}},
    {TypeTile::Laser2, "Laser2", BuildLaser, {1, 0.2f, 0.6f, 0.8f}},
    {TypeTile::SwingBlade1, "SwingBlade1", BuildBlade, {0.75f, 0.75f, 0.8f, 1}, 0.8f},
    {TypeTile::SwingBlade2, "SwingBlade2", BuildBlade, {0.9f, 0.6f, 0.6f, 1}, 0.6f},
    {TypeTile::BrokenPlatform, "BrokenPlatform", BuildBrokenPlatform, {0.55f, 0.45f, 0.35f, 1}},
    {TypeTile::Spike1, "Spike1", BuildSpike1, {0.7f, 0.7f, 0.75f, 1}},
    {TypeTile::Spike2, "Spike2", BuildSpike2, {0.8f, 0.65f, 0.6f, 1}},
    {TypeTile::Mine1, "Mine1", BuildMine, {0.9f, 0.3f, 0.1f, 1}},
    {TypeTile::Mine2, "Mine2", BuildMine, {0.9f, 0.15f, 0.3f, 1}},
    {TypeTile::Springs, "Springs", BuildSprings, {0.3f, 0.85f, 0.4f, 1}},
};

}  // namespace

const char* TemplateOfKind(int typeTile) {
  for (const Kind& kind : kKinds)
    if (static_cast<int>(kind.kind) == typeTile) return kind.name;
  return nullptr;
}

// Capturing by reference is sound because each reference names an element of the static table, not
// a loop copy, and so stays valid when the engine calls back later.
void RegisterAll(Engine& engine) {
  for (const Kind& kind : kKinds)
    engine.RegisterTemplate(kind.name, [&kind](GameObject& root) { kind.build(root, kind); });
}

}  // namespace game::TrapTemplates
