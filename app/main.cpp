#include <cstdio>

#include "platform/core/Engine.h"

int main() {
  platform::Engine engine;
  engine.RunFor(1);
  return 0;
}
