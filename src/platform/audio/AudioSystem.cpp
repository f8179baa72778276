/*
 * Ties the system's registration with the runtime to its own lifetime and gives the headless
 * player the runtime's clock.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/core/runtime/Runtime.h"

namespace Engine {

AudioSystem::AudioSystem(Runtime& runtime) : runtime(runtime), headless(runtime.Monotonic()) {
  runtime.AddSystem(*this);
}

AudioSystem::~AudioSystem() { runtime.RemoveSystem(*this); }

}  // namespace Engine
