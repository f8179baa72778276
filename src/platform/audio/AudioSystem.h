#pragma once

#include "platform/audio/AudioBackend.h"
#include "platform/audio/HeadlessAudio.h"
#include "platform/core/runtime/FrameSystem.h"

namespace Engine {

class Runtime;

// The sound of one runtime: the backend its emitters and music play through, headless until a
// device backend is chosen. It adds itself to the runtime on construction and removes itself on
// destruction; find it with runtime.FindSystem<AudioSystem>().
class AudioSystem : public FrameSystem {
 public:
  explicit AudioSystem(Runtime& runtime);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // Nothing of its own to do per frame; it stands last so sound follows everything else.
  FrameStage Stage() const override { return FrameStage::Audio; }

  AudioBackend& Backend() { return *backend; }
  // A chosen backend must outlive this system, or be replaced (by Headless()) before it goes.
  void Use(AudioBackend& chosen) { backend = &chosen; }
  // The audio used when no device backend was chosen: the fake player of tests.
  HeadlessAudio& Headless() { return headless; }

 private:
  Runtime& runtime;
  HeadlessAudio headless;
  AudioBackend* backend = &headless;
};

}  // namespace Engine
