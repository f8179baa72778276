#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/MusicClock.h"
#include "platform/audio/MusicStream.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace Engine::Sdl {

// Sound through SDL_mixer: one-shot clips (WAV, OGG) on their own channels, so they overlap, and
// one music track, a file the mixer decodes (WAV, MP3, OGG, FLAC) or decoded samples played
// through the mixer's music hook (whole, or as a stream fills them in). Its position is the music as heard: a
// MusicClock fed from the buffers handed to the device (the mixer's own position runs ahead in decoder-sized steps).
// Without a sound device it opens SDL's dummy driver: silent, with the clock still running, and
// says so once in the log. One per process.
class MixerAudio : public AudioBackend {
 public:
  // One-shot sounds playing at once; a clip started with all of them busy is dropped.
  static constexpr int channel_count = 32;
  // Frames of one device buffer: 11.6 ms at 44.1 kHz, the delay between mixing a sound and
  // hearing it.
  static constexpr int buffer_frames = 512;

  // Throws std::runtime_error when not even the dummy driver opens.
  MixerAudio();
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  bool IsSilent() const { return silent; }
  // The device's frames a second.
  int Rate() const { return rate; }

  // Each clip's file is decoded once, when preloaded or on its first play; a file that cannot be
  // decoded is logged once and stays quiet.
  void PlayOneShot(const AudioClip& clip, float volume) override;
  void Preload(const AudioClip& clip) override;
  bool LoadMusic(const std::filesystem::path& file) override;
  void PlayMusic() override;
  void PauseMusic() override;
  void ResumeMusic() override;
  void StopMusic() override;
  // A file whose format cannot seek is logged and stays where it is.
  void SeekMusic(double seconds) override;
  bool IsMusicPlaying() const override;
  double MusicPosition() const override;

 protected:
  // Converted to the device's format first when theirs differs.
  bool UseMusicSamples(std::vector<std::int16_t> samples, int rate, int channels) override;
  // Only a stream in the device's own rate and channels: false, logged, for any other.
  bool UseMusicStream(std::unique_ptr<MusicStream> stream) override;
  // The music's volume goes to the mixer's music and to the decoded samples as they are mixed;
  // the effects' to the mixer's master volume, which every channel playing follows.
  void ApplyMusicVolume(float volume) override;
  void ApplyEffectsVolume(float volume) override;

 private:
  enum class Source { None, File, Samples, Stream };
  enum class State { Stopped, Started, Paused };

  bool Open();
  // Seconds of the track; infinite when the file does not say.
  double Length() const;

  // With the device locked, so the device's thread never mixes a buffer between a change of the
  // mixer's music and the state and clock that go with it:
  // stopped at the start;
  void Rewind();
  // plays from `seconds` (false, logged, when the mixer cannot);
  bool StartAt(double seconds);
  // no track; its samples or stream go into `dropped`, to be freed once the device runs again;
  struct Track {
    std::vector<std::int16_t> samples;
    std::unique_ptr<MusicStream> stream;
  };
  void DropMusic(Track& dropped);
  // the hook plays the track's samples, or else its stream, stopped at the start (the track
  // before dropped).
  void Hook(Track music);

  // On the device's thread, which holds the device's lock while it mixes: the samples as music,
  // and the clock told of each buffer once it is mixed.
  static void MixSamples(void* self, std::uint8_t* stream, int length);
  static void AfterMix(void* self, std::uint8_t* stream, int length);

  // The clip decoded, once per file; empty (logged once) when it cannot be.
  Mix_Chunk* Chunk(const AudioClip& clip);

  std::map<std::filesystem::path, Mix_Chunk*> chunks;
  bool silent = false;
  std::uint32_t device = 0;  // the mixer's SDL audio device
  int rate = 0;
  int deviceChannels = 0;
  std::optional<MusicClock> clock;

  // Changed only with the device locked; the device's thread reads them while mixing.
  Source source = Source::None;
  State state = State::Stopped;
  _Mix_Music* music = nullptr;
  double fileLength = 0.0;
  std::vector<std::int16_t> samples;  // in the device's format
  std::size_t cursor = 0;             // the next sample to play
  std::unique_ptr<MusicStream> stream;
  int samplesVolume = 128;  // the music volume of the samples, 0 to MIX_MAX_VOLUME
  // Where PlayMusic starts a stopped track.
  double startSeconds = 0.0;

  // Written by the device's thread: the track played to its end.
  std::atomic<bool> ended = false;
  // From the music hook to the post-mix callback of the same buffer.
  std::int64_t hookedFrames = 0;
};

}  // namespace Engine::Sdl
