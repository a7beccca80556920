#pragma once
#include <vector>

#include "engine/core/Math.hpp"
#include "game/bosses/BossStart.hpp"

class AudioSource;
struct AudioClip;
class Transform;
class Tween;

namespace game {

class PlayerController;

enum class TypeObjectBossRoom { Saw = 0, LaserGun = 1, GodEye = 2, RocketGun = 3, MovingLaserGun = 4 };
// The side a saw or a rocket gun comes in from.
enum class AreaBorn { Above = 0, Left = 1, Behind = 2, Right = 3 };
// The row of a laser gun: the ceiling or the floor.
enum class AreaAppear { Above = 0, Behine = 1 };
// The first heading of a moving laser gun.
enum class DirectionAppear { Right = 0, Left = 1 };

// What every room object carries: its kind and what is left of its attack time.
struct ObjectInfor {
  TypeObjectBossRoom idObject = TypeObjectBossRoom::Saw;
  float timeAttack = 0;
};

struct BossRoomInfor {
  TypeBoss typeBoss = TypeBoss::BossRoom;
  int level = 0;
};

// One object group: the kinds spawned together (each at most once) and their attack time.
struct ListObjectInfors {
  int idListObjectInfor = 0;
  std::vector<TypeObjectBossRoom> listIdObjects;
  float timeAttack = 0;
};

// A phase runs while the room's health, in percent, is above percentHP; its groups play in turn.
struct PharseBoss {
  int idPhares = 0;
  float percentHP = 0;
  std::vector<ListObjectInfors> listObjects;
};

struct ListPhareBoss {
  std::vector<PharseBoss> list;
};

// What the room objects share.
namespace BossRoomParts {

PlayerController* Mecha();
bool MechaDead();
// The looping sound of an object's own source: faded in and started, faded out and stopped.
void StartLoop(AudioSource* source, const AudioClip& clip);
void StopLoop(AudioSource* source);
// A straight linear move to a point.
Tween MoveLinear(Transform& transform, Vector2 to, float seconds);
// The damage per level of one object kind at the room's level, 0 without a room.
float DamageAtLevel(const std::vector<float>& list, const char* what);

}  // namespace BossRoomParts

}  // namespace game
