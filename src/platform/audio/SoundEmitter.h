#pragma once

#include "platform/core/object/Component.h"

namespace Engine {

class AudioBackend;
class AudioClip;

// Plays clips once each, overlapping, through the runtime's AudioSystem. On a runtime without one
// it plays nothing and says so once in the log.
class SoundEmitter : public Component {
 public:
  // While true, PlayOneShot plays nothing.
  bool mute = false;

  void PlayOneShot(const AudioClip& clip, float volume = 1.0f);
  // Decodes the clip now, so its first play costs its frame nothing.
  void Preload(const AudioClip& clip);

 private:
  // The runtime's sound backend, or none (said once in the log).
  AudioBackend* Backend();

  bool reportedNoSystem = false;
};

}  // namespace Engine
