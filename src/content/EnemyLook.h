#pragma once
// How an enemy kind looks on the field, on top of what its kind builds: the
// picture moves onto a "body" child, which the art's animators drive (a root
// animated by its controller would fight the walk), lower enemies are drawn in
// front of higher ones, and the freeze, poison and lightning visuals play their
// own animations and particles above the enemy.
#include "enemies/EnemyKindDef.h"
#include "platform/core/GameObject.h"

namespace game {

void DressEnemy(platform::GameObject& go, const EnemyKindDef& def);

}  // namespace game
