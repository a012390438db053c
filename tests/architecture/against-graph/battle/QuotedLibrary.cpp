// A library header in quotes is still the library.
#include "sqlite3.h"
// Downwards in the other forms: no complaint expected here either.
#include <enemies/Enemy.h>
#include "../arsenal/Grenade.h"
#include "UsesArsenal.h"
