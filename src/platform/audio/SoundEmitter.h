#pragma once

#include "platform/core/object/Component.h"

namespace Engine {

class AudioClip;

// Plays clips once each, overlapping, through the runtime's AudioSystem. On a runtime without one
// it plays nothing and says so once in the log.
class SoundEmitter : public Component {
 public:
  // While true, PlayOneShot plays nothing.
  bool mute = false;

  void PlayOneShot(const AudioClip& clip, float volume = 1.0f);

 private:
  bool reportedNoSystem = false;
};

}  // namespace Engine
