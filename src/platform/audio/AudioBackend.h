#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace Engine {

class AudioClip;
class MusicStream;

// What the engine asks of a sound device: one-shot sounds that overlap freely, and one music
// track at a time, from a file or from samples the game decoded.
class AudioBackend {
 public:
  // The decoded music a backend takes.
  static constexpr int min_sample_rate = 8000;
  static constexpr int max_sample_rate = 192000;
  static constexpr int max_channel_count = 8;

  virtual ~AudioBackend() = default;

  // Starts the clip at once at the given volume (0..1); sounds already playing go on.
  virtual void PlayOneShot(const AudioClip& clip, float volume) = 0;
  // Decodes the clip ahead of its first play, so that frame does not pay for it; a clip that
  // cannot be decoded is logged now rather than then.
  virtual void Preload(const AudioClip& clip) = 0;

  // Replaces the music track, stopped at its start; false when the file cannot be opened.
  virtual bool LoadMusic(const std::filesystem::path& file) = 0;
  // Replaces the music track with decoded 16-bit samples, interleaved, `channels` to a frame and
  // `rate` frames a second, stopped at its start. False, with a log line and the loaded track
  // kept, when they are no whole number of frames (or none) or the rate or channel count is out
  // of range.
  bool LoadMusicSamples(std::vector<std::int16_t> samples, int rate, int channels);
  // Replaces the music track with a stream, stopped at its start. False, with a log line and the
  // loaded track kept, for a null stream, a rate or channel count out of range, or one the backend
  // cannot play as it comes (its caller then decodes the song whole).
  bool LoadMusicStream(std::unique_ptr<MusicStream> stream);
  // From the start (or where a seek while stopped put it), or on from where it was paused. A
  // track that played to its end starts again.
  virtual void PlayMusic() = 0;
  virtual void PauseMusic() = 0;
  virtual void ResumeMusic() = 0;
  // Back to the start, not playing.
  virtual void StopMusic() = 0;
  // Moves the track to `seconds` from its start, within its length: playing or paused it goes on
  // from there (a track that had played to its end plays again); stopped, the next PlayMusic
  // starts there. The position reads `seconds` at once.
  virtual void SeekMusic(double seconds) = 0;
  // Playing and not yet at its end.
  virtual bool IsMusicPlaying() const = 0;
  // Seconds of the track heard so far: it moves on smoothly while playing and never back (but
  // for a seek), and holds while paused or stopped.
  virtual double MusicPosition() const = 0;

  // The player's loudness of the music and of the one-shot sounds, 0 (silent) to 1 (as the
  // sound is), clamped; 1 until set. Heard at once, also by what is playing, and kept across
  // tracks. A one-shot is heard at its own volume times this.
  void SetMusicVolume(float volume);
  void SetEffectsVolume(float volume);
  float MusicVolume() const { return musicVolume; }
  float EffectsVolume() const { return effectsVolume; }

 protected:
  // The clamped volumes, each time one is set.
  virtual void ApplyMusicVolume(float volume) = 0;
  virtual void ApplyEffectsVolume(float volume) = 0;

  // The samples of LoadMusicSamples, checked; false when the backend cannot take them.
  virtual bool UseMusicSamples(std::vector<std::int16_t> samples, int rate, int channels) = 0;
  // The stream of LoadMusicStream, checked; false when the backend cannot take it.
  virtual bool UseMusicStream(std::unique_ptr<MusicStream> stream) = 0;

 private:
  float musicVolume = 1.0f;
  float effectsVolume = 1.0f;
};

}  // namespace Engine
