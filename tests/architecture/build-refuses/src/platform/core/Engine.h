/*
 * Declares the engine's frame count for the code above it.
 */
#pragma once

namespace platform {
int Frames();
}
