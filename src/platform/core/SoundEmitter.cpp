/*
 * Forwards clips to the runtime's audio backend unless the emitter is muted.
 */
#include "platform/core/SoundEmitter.h"

#include "platform/core/AudioBackend.h"
#include "platform/core/runtime/Runtime.h"

namespace Engine {

void SoundEmitter::PlayOneShot(const AudioClip& clip, float volume) {
  if (!mute) GetRuntime().Audio().PlayOneShot(clip, volume);
}

}  // namespace Engine
