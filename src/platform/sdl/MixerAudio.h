#pragma once

#include <filesystem>
#include <map>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace Engine::Sdl {

// Sound through SDL_mixer: one-shot clips (WAV, OGG) on their own channels, so they overlap, and
// one music track (WAV, MP3, OGG, FLAC) whose position is the mixer's own playback clock.
// Without a sound device it opens SDL's dummy driver: silent, with the clock still running, and
// says so once in the log. One per process.
class MixerAudio : public AudioBackend {
 public:
  // One-shot sounds playing at once; a clip started with all of them busy is dropped.
  static constexpr int channel_count = 32;

  // Throws std::runtime_error when not even the dummy driver opens.
  MixerAudio();
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  bool IsSilent() const { return silent; }

  // Each clip's file is decoded once, on its first play; a file that cannot be decoded is logged
  // once and stays quiet.
  void PlayOneShot(const AudioClip& clip, float volume) override;
  bool LoadMusic(const std::filesystem::path& file) override;
  void PlayMusic() override;
  void PauseMusic() override;
  void ResumeMusic() override;
  void StopMusic() override;
  bool IsMusicPlaying() const override;
  double MusicPosition() const override;

 private:
  enum class State { Empty, Stopped, Started, Paused };

  bool Open();

  std::map<std::filesystem::path, Mix_Chunk*> chunks;
  _Mix_Music* music = nullptr;
  State state = State::Empty;
  bool silent = false;
};

}  // namespace Engine::Sdl
