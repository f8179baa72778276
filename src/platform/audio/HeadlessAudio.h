#pragma once

#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/core/time/MonotonicClock.h"

namespace Engine {

// Audio without a device: it records every one-shot sound, at the volume it would be heard
// (its own times the effects volume), so tests can assert "hit_2 played once", and plays the music
// track as a fake player whose position follows the monotonic clock (freeze and advance it in
// tests). A file's track has no end; decoded samples end after their last frame, a stream after
// the length it tells (none: no end); a stream is not read.
class HeadlessAudio : public AudioBackend {
 public:
  struct Played {
    std::string clip;
    // As heard: the clip's own volume times the effects volume.
    float volume;
  };

  explicit HeadlessAudio(const MonotonicClock& clock) : clock(clock) {}

  void PlayOneShot(const AudioClip& clip, float volume) override;
  void Preload(const AudioClip& clip) override;
  bool LoadMusic(const std::filesystem::path& file) override;
  void PlayMusic() override;
  void PauseMusic() override;
  void ResumeMusic() override;
  void StopMusic() override;
  void SeekMusic(double seconds) override;
  bool IsMusicPlaying() const override;
  double MusicPosition() const override;

  const std::vector<Played>& Plays() const { return plays; }
  int PlayCount(std::string_view clipName) const;
  void ClearPlays() { plays.clear(); }
  // The names of the clips preloaded, in order.
  const std::vector<std::string>& Preloads() const { return preloads; }
  // Empty while the track is decoded samples or a stream.
  const std::filesystem::path& MusicFile() const { return musicFile; }
  // Seconds of the decoded samples or the stream; infinite for a file's track.
  double MusicLength() const { return length; }

 protected:
  bool UseMusicSamples(std::vector<std::int16_t> samples, int rate, int channels) override;
  bool UseMusicStream(std::unique_ptr<MusicStream> stream) override;
  // Nothing to apply: the volumes are read back through MusicVolume and EffectsVolume.
  void ApplyMusicVolume(float) override {}
  void ApplyEffectsVolume(float) override {}

 private:
  enum class State { Empty, Stopped, Playing, Paused };

  void Load(std::filesystem::path file, double seconds);

  const MonotonicClock& clock;
  std::vector<Played> plays;
  std::vector<std::string> preloads;
  std::filesystem::path musicFile;
  double length = std::numeric_limits<double>::infinity();
  State state = State::Empty;
  // The position when the track last began to move, or where it stands while it does not.
  double positionAtResume = 0.0;
  MonotonicClock::TimePoint resumedAt;
};

}  // namespace Engine
