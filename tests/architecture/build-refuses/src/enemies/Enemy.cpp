/*
 * Adds the engine's frame count to Menu's value: 0 + 0.
 */
#include "enemies/Enemy.h"

#include "common/GameState.h"
#include "enemies/Probe.h"
#include "platform/core/Engine.h"

namespace game {
int EnemyCount() { return platform::Frames() + static_cast<int>(GameState::Menu); }
}
