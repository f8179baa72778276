#pragma once

#include "platform/core/object/Component.h"

namespace Engine {

class AudioClip;

// Plays clips once each, overlapping, through the runtime's audio backend.
class SoundEmitter : public Component {
 public:
  // While true, PlayOneShot plays nothing.
  bool mute = false;

  void PlayOneShot(const AudioClip& clip, float volume = 1.0f);
};

}  // namespace Engine
