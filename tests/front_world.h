// The start-up screens and the renderer tests drive the whole headless game of the shared
// fixture, with the seed they were written against.
#pragma once

#include "support/world.h"

namespace qq::fronttest {

struct World : test::World {
  World() : test::World(5) {}
};

}  // namespace qq::fronttest
