/*
 * Reports a constant 0 frames, which the enemy count adds to.
 */
#include "platform/core/Engine.h"
#include "platform/core/Probe.h"

namespace platform {
int Frames() { return 0; }
}
