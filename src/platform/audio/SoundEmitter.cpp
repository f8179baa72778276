#include "platform/audio/SoundEmitter.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/io/Log.h"
#include "platform/core/runtime/Runtime.h"

namespace Engine {

void SoundEmitter::PlayOneShot(const AudioClip& clip, float volume) {
  if (mute) return;
  AudioSystem* system = GetRuntime().FindSystem<AudioSystem>();
  if (!system) {
    if (!reportedNoSystem)
      Log::Warning("No audio system on the runtime: the sound emitter of \"" + Name() + "\" plays nothing");
    reportedNoSystem = true;
    return;
  }
  system->Backend().PlayOneShot(clip, volume);
}

}  // namespace Engine
