/*
 * Works out the music position on demand instead of advancing it: while playing, it is
 * positionAtResume plus the clock's time since resumedAt, capped at the length. Each transport
 * call keeps those two fields in step with the state, and the ways of loading a track meet in
 * Load, which stops it at zero. One-shots and preloads are only appended to lists.
 */
#include "platform/audio/HeadlessAudio.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/audio/AudioClip.h"
#include "platform/audio/MusicStream.h"
#include "platform/core/io/Log.h"

namespace Engine {

void HeadlessAudio::PlayOneShot(const AudioClip& clip, float volume) {
  plays.push_back({clip.Name(), volume * EffectsVolume()});
}

void HeadlessAudio::Preload(const AudioClip& clip) { preloads.push_back(clip.Name()); }

bool HeadlessAudio::LoadMusic(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) {
    Log::Error("Cannot open the music file " + file.string());
    return false;
  }
  Load(file, std::numeric_limits<double>::infinity());
  return true;
}

bool HeadlessAudio::UseMusicSamples(std::vector<std::int16_t> samples, int rate, int channels) {
  // 88200 samples of 2 channels at rate 44100 are 44100 frames, so 1 second.
  Load({}, static_cast<double>(samples.size() / static_cast<std::size_t>(channels)) / rate);
  return true;
}

// Only the length is kept; the stream itself is destroyed when this returns.
bool HeadlessAudio::UseMusicStream(std::unique_ptr<MusicStream> stream) {
  const std::int64_t frames = stream->LengthFrames();
  Load({}, frames < 0 ? std::numeric_limits<double>::infinity() : static_cast<double>(frames) / stream->Rate());
  return true;
}

void HeadlessAudio::Load(std::filesystem::path file, double seconds) {
  musicFile = std::move(file);
  length = seconds;
  state = State::Stopped;
  positionAtResume = 0.0;
}

void HeadlessAudio::PlayMusic() {
  if (state == State::Empty || IsMusicPlaying()) return;
  if (state == State::Paused) {
    ResumeMusic();
    return;
  }
  if (state == State::Playing) positionAtResume = 0.0;  // it had played to its end
  state = State::Playing;
  resumedAt = clock.Now();
}

void HeadlessAudio::PauseMusic() {
  if (state != State::Playing) return;
  // Read before the state changes: once Paused, MusicPosition returns the old positionAtResume and
  // the time played since would be lost.
  positionAtResume = MusicPosition();
  state = State::Paused;
}

void HeadlessAudio::ResumeMusic() {
  if (state != State::Paused) return;
  state = State::Playing;
  resumedAt = clock.Now();
}

void HeadlessAudio::StopMusic() {
  if (state == State::Empty) return;
  state = State::Stopped;
  positionAtResume = 0.0;
}

void HeadlessAudio::SeekMusic(double seconds) {
  if (state == State::Empty) return;
  positionAtResume = std::isnan(seconds) ? 0.0 : std::clamp(seconds, 0.0, length);
  // Restarts the count for a playing track; after 4 seconds of play, a seek to 30 would otherwise
  // read 34.
  resumedAt = clock.Now();
}

// The state stays Playing at the end of the track, so the position has to tell whether it is over.
bool HeadlessAudio::IsMusicPlaying() const { return state == State::Playing && MusicPosition() < length; }

double HeadlessAudio::MusicPosition() const {
  if (state != State::Playing) return positionAtResume;
  return std::min(length, positionAtResume + clock.SecondsSince(resumedAt));
}

int HeadlessAudio::PlayCount(std::string_view clipName) const {
  return static_cast<int>(
      std::count_if(plays.begin(), plays.end(), [&](const Played& p) { return p.clip == clipName; }));
}

}  // namespace Engine
