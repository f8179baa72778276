#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/core/time/WallClock.h"

namespace Engine {

// Audio without a device: it records every one-shot sound so tests can assert "hit_2 played
// once", and keeps the music track's state, its position following the wall clock while it plays.
class HeadlessAudio : public AudioBackend {
 public:
  struct Played {
    std::string clip;
    float volume;
  };

  explicit HeadlessAudio(const WallClock& clock) : clock(clock) {}

  void PlayOneShot(const AudioClip& clip, float volume) override;
  bool LoadMusic(const std::filesystem::path& file) override;
  void PlayMusic() override;
  void PauseMusic() override;
  void ResumeMusic() override;
  void StopMusic() override;
  bool IsMusicPlaying() const override { return state == State::Playing; }
  double MusicPosition() const override;

  const std::vector<Played>& Plays() const { return plays; }
  int PlayCount(std::string_view clipName) const;
  void ClearPlays() { plays.clear(); }
  const std::filesystem::path& MusicFile() const { return musicFile; }

 private:
  enum class State { Empty, Stopped, Playing, Paused };

  double SecondsSince(WallClock::TimePoint start) const;

  const WallClock& clock;
  std::vector<Played> plays;
  std::filesystem::path musicFile;
  State state = State::Empty;
  double positionAtResume = 0.0;
  WallClock::TimePoint resumedAt;
};

}  // namespace Engine
