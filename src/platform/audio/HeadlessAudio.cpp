#include "platform/audio/HeadlessAudio.h"

#include <algorithm>
#include <system_error>

#include "platform/audio/AudioClip.h"
#include "platform/core/io/Log.h"

namespace Engine {

void HeadlessAudio::PlayOneShot(const AudioClip& clip, float volume) { plays.push_back({clip.Name(), volume}); }

bool HeadlessAudio::LoadMusic(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) {
    Log::Error("Cannot open the music file " + file.string());
    return false;
  }
  musicFile = file;
  state = State::Stopped;
  positionAtResume = 0.0;
  return true;
}

void HeadlessAudio::PlayMusic() {
  if (state == State::Empty || state == State::Playing) return;
  if (state == State::Stopped) positionAtResume = 0.0;
  state = State::Playing;
  resumedAt = clock.Now();
}

void HeadlessAudio::PauseMusic() {
  if (state != State::Playing) return;
  positionAtResume += SecondsSince(resumedAt);
  state = State::Paused;
}

void HeadlessAudio::ResumeMusic() {
  if (state == State::Paused) PlayMusic();
}

void HeadlessAudio::StopMusic() {
  if (state == State::Empty) return;
  state = State::Stopped;
  positionAtResume = 0.0;
}

double HeadlessAudio::MusicPosition() const {
  return state == State::Playing ? positionAtResume + SecondsSince(resumedAt) : positionAtResume;
}

int HeadlessAudio::PlayCount(std::string_view clipName) const {
  return static_cast<int>(
      std::count_if(plays.begin(), plays.end(), [&](const Played& p) { return p.clip == clipName; }));
}

double HeadlessAudio::SecondsSince(WallClock::TimePoint start) const {
  return std::chrono::duration<double>(clock.Now() - start).count();
}

}  // namespace Engine
