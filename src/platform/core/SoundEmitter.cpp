#include "SoundEmitter.h"

#include "AudioBackend.h"
#include "Runtime.h"

namespace Engine {

void SoundEmitter::PlayOneShot(const AudioClip& clip, float volume) {
  if (!mute) GetRuntime().Audio().PlayOneShot(clip, volume);
}

}  // namespace Engine
