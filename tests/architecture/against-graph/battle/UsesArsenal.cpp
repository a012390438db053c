// Downwards, as the graph allows: no complaint expected here.
#include "arsenal/CrossbowController.h"
#include <SDL.h>
