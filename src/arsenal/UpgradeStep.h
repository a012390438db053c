#pragma once
// The step record belongs to the purchases (progression/Upgrades), which sit
// below the arsenal; the soldiers keep reading it under this name.
#include "progression/UpgradeStep.h"
