#pragma once
// Where things stand on the battlefield and which collision layers they use.
// The field is seen in landscape through an orthographic camera 4.5 units high
// on each side of its centre (16 units across at 16:9); the fortress
// runs along the bottom edge and the enemies come in over the top edge.
#include "platform/core/Math.h"

namespace game::BattleField {

// Collision layers, named once at start-up (NameLayers).
inline constexpr int kEnemyLayer = 8;        // enemies: what arrows, bullets and throws hit
inline constexpr int kFortressLayer = 9;     // the wall: what enemies strike and shoot
inline constexpr int kSlotLayer = 10;        // soldier slots: touched, never hit
inline constexpr int kEnemyBulletLayer = 11;
inline constexpr int kPlayerBulletLayer = 12;
inline constexpr const char* kEnemyLayerName = "Enemy";
inline constexpr const char* kFortressLayerName = "Fortress";
inline constexpr const char* kSlotLayerName = "Slot";
inline constexpr const char* kEnemyBulletLayerName = "EnemyBullet";
inline constexpr const char* kPlayerBulletLayerName = "PlayerBullet";
inline constexpr int kEnemyMask = 1 << kEnemyLayer;
inline constexpr int kFortressMask = 1 << kFortressLayer;

// Names the layers above; safe to call again.
void NameLayers();

// The camera: centred low enough that the wall fills the bottom edge, and high
// enough that the fight (the crossbow reaches about y 0.3) stays below the
// HUD's top band; enemies enter just under the top edge (their spawn line is
// y 1.5). 9 units high, 16 across at 16:9.
inline constexpr float kOrthographicSize = 4.5f;
inline constexpr platform::Vector3 kCameraStart{0, -2.5f, -10};
// The view may pan sideways this far (edges of what it may show).
inline constexpr float kCameraLimitLeft = -9.5f;
inline constexpr float kCameraLimitRight = 9.5f;
// Half an enemy's width: the camera keeps the lanes and this much either side in view.
inline constexpr float kLaneMargin = 0.7f;

// The fortress: its centre, and the box enemies strike (its top edge is where
// they stop). Throws released at or below kThrowLimitY land on the wall and
// are refused.
inline constexpr platform::Vector3 kFortressAt{0, -6.1f, 0};
inline constexpr platform::Vector2 kFortressBox{24, 1.6f};
inline constexpr float kWallTop = kFortressAt.y + kFortressBox.y / 2;  // -5.3
inline constexpr float kThrowLimitY = -5.5f;

// The crossbow sits on the tower in the middle of the wall (relative to the
// fortress); the soldier slots stand on the walkway at y -5.75 (positions in
// soldiers.json).
inline constexpr platform::Vector2 kCrossbowLocal{0, 0.1f};

}  // namespace game::BattleField
