// Climbing past the source root reaches the program and the tests, which no module may know.
#include "../../app/Game.h"
