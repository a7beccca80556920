/*
 * Keeps each tag text in one place, so that the pool's queues and the code that asks for them
 * agree. ObjectPooling::GetPooledObject looks a text up by exact, case-sensitive comparison, and a
 * text that no queue carries gives null rather than an error. Changing a text therefore also means
 * changing the tag on the templates and in the scenes' lists. A text cannot be worked out from its
 * member name, as several differ.
 */
#pragma once
#include <string>

namespace game {

// The tag texts shared by the tag pool and the contact tests. Templates and the scenes' tag
// lists carry exactly these texts. The boss-object tags are fixed; no code changes the others.
struct ObjTag {
  static inline std::string player = "Player";
  static inline std::string characterCollectedUI = "CharacterCollected";
  static inline std::string bulletPlayer = "BulletPlayer";
  static inline std::string skillVuzur = "SkillVuzur";
  static inline std::string skillStryker = "SkillStryker";
  static inline std::string hitBoxSkillVuzur = "HitBoxSkillVuzur";
  static inline std::string bulletVod = "BulletVod";
  // Not the same tag as vodBoom below, whose text is VodBoom; a pool keeps the two apart.
  static inline std::string boomVod = "HitBoxVodBoom";
  static inline std::string bulletZizur = "BulletZizur";
  static inline std::string spawn = "Spawn";
  static inline std::string end = "End";
  static inline std::string bulletEnemyLv1 = "BulletEnemyLv1";
  static inline std::string bulletEnemyLv2 = "BulletEnemyLv2";
  static inline std::string bulletEnemyLv3 = "BulletEnemyLv3";
  static inline std::string electricBullet = "ElectricBullet";
  // The words stand the other way round from the member name.
  static inline std::string bulletDrone = "DroneBullet";
  // The text has no digit here, while the second one ends in Physic.
  static inline std::string bulletAnchorman1 = "BulletAnchorman";
  static inline std::string bulletAnchorman2 = "BulletAnchormanPhysic";
  static inline std::string homeMissle = "HomeMissle";
  static inline std::string effectCollectGacha = "EffectCollectGacha";
  // Written Fx, where the bullet effects below begin with FX; the comparison tells the two apart.
  static inline std::string FxHomeMissle = "FxHomeMissle";
  static inline std::string wheelExplosion = "WheelExplosion";
  static inline std::string wheelDead = "WheelDead";
  static inline std::string shieldExplosion = "ShieldBorgExplosion";
  static inline std::string anchormanExplosion = "AnchormanExplosion";
  static inline std::string anchormanExplosion2 = "AnchormanExplosion2";
  static inline std::string mineExplosion = "MineExplosion";
  static inline std::string startPointBoss = "StartPointBoss";
  static inline std::string dropItem = "DropItem";
  static inline std::string itemUsed = "ItemUsed";
  static inline std::string itemCollection = "ItemCollection";
  static inline std::string vodBoom = "VodBoom";
  // The five boss-object texts are const, so an assignment to them does not compile.
  static inline const std::string tagBossObject_Saw = "BossObject_Saw";
  static inline const std::string tagBossObject_LaserGun = "BossObject_LaserGun";
  static inline const std::string tagBossObject_MovingLaserGun = "BossObject_MovingLaserGun";
  static inline const std::string tagBossObject_RocketGun = "BossObject_RocketGun";
  static inline const std::string tagBossObject_GodEye = "BossObject_GodEye";
  static inline std::string effectBulletVuzur = "FXVuzur";
  static inline std::string effectBulletStryker = "FXStryker";
  static inline std::string effectBulletVod = "FXVod";
  static inline std::string effectBulletVertia = "FXVertia";
  static inline std::string effectBulletGladian = "FXGladian";
  // This text and the next begin with Effect instead of FX.
  static inline std::string effectBulletTuret1 = "EffectTuret1";
  static inline std::string effectBulletTuret2 = "EffectTuret2";
  static inline std::string testEffect = "TestEffect";
  static inline std::string bulletAraneae = "BulletAraneae";
  // Spelled ItemChracter; the templates must carry the same spelling to be found.
  static inline std::string itemCharacter = "ItemChracter";
  static inline std::string effectCollectedGold = "GoldCollect";
  static inline std::string effectCollectedGem = "GemCollect";
  static inline std::string effectCollectedChip = "ChipCollect";
  // Pooled by the battle's floating labels: damage numbers and collected amounts.
  static inline std::string subHealth = "SubHealth";
  static inline std::string txtCollected = "TxtCollected";
};

}  // namespace game
