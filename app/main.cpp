#include <cstdio>

#include "engine/core/World.h"

int main(int argc, char** argv) {
  Engine::World world;
  world.Step(1);
  std::printf("velmorant %s\n", VELMORANT_VERSION);
  return 0;
}
