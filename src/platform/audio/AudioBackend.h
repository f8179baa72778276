#pragma once

#include <filesystem>

namespace Engine {

class AudioClip;

// What the engine asks of a sound device: one-shot sounds that overlap freely, and one music
// track at a time.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // Starts the clip at once at the given volume (0..1); sounds already playing go on.
  virtual void PlayOneShot(const AudioClip& clip, float volume) = 0;

  // Replaces the music track, stopped at its start; false when the file cannot be opened.
  virtual bool LoadMusic(const std::filesystem::path& file) = 0;
  // From the start, or on from where it was paused.
  virtual void PlayMusic() = 0;
  virtual void PauseMusic() = 0;
  virtual void ResumeMusic() = 0;
  // Back to the start, not playing.
  virtual void StopMusic() = 0;
  virtual bool IsMusicPlaying() const = 0;
  // Seconds from the start of the track.
  virtual double MusicPosition() const = 0;
};

}  // namespace Engine
