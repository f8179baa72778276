#pragma once

#include <gtest/gtest.h>

#include "XServer.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace VexloTest {

// A game program run in a real window on an X server of the test's own, with the dummy sound
// driver and a data folder of the test's own (so no run touches the user's settings or caches).
class GameWindowTest : public ::testing::Test {
 protected:
  XServer server;
  // Mesa's software driver leaves untraceable allocations behind at exit.
  const ScopedEnv noLeakCheck{"ASAN_OPTIONS", "detect_leaks=0"};
  const ScopedEnv audioDriver{"SDL_AUDIODRIVER", "dummy"};
  TempDir data;
  const ScopedEnv dataFolder{"VEXLO_DATA_DIR", data.Path().string()};
};

}  // namespace VexloTest
