/*
 * Passes clips to the backend of the runtime's AudioSystem, looked up afresh on each call. Muting
 * stops PlayOneShot before that lookup, while Preload still goes through.
 */
#include "platform/audio/SoundEmitter.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/io/Log.h"
#include "platform/core/runtime/Runtime.h"

namespace Engine {

void SoundEmitter::PlayOneShot(const AudioClip& clip, float volume) {
  if (mute) return;
  if (AudioBackend* backend = Backend()) backend->PlayOneShot(clip, volume);
}

void SoundEmitter::Preload(const AudioClip& clip) {
  if (AudioBackend* backend = Backend()) backend->Preload(clip);
}

AudioBackend* SoundEmitter::Backend() {
  AudioSystem* system = GetRuntime().FindSystem<AudioSystem>();
  if (system) return &system->Backend();
  // The flag belongs to the emitter, so each emitter without a system warns once.
  if (!reportedNoSystem)
    Log::Warning("No audio system on the runtime: the sound emitter of \"" + Name() + "\" plays nothing");
  reportedNoSystem = true;
  return nullptr;
}

}  // namespace Engine
