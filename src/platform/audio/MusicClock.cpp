/*
 * Turns the hand-overs a device reports into a song position. baseSeconds and baseAt anchor the
 * reading and handedFrames caps it. The calls that change or read these take the lock first;
 * Reading takes none and expects it held, since the mutex is not recursive.
 */
#include "platform/audio/MusicClock.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void MusicClock::HandOver(std::int64_t musicFrames, TimePoint at) {
  const std::lock_guard<std::mutex> guard(lock);
  // Only what fits in the track counts: with 900 of 1000 frames handed over, a buffer of 200 adds
  // 100.
  const std::int64_t counted = std::min(musicFrames, lengthFrames - handedFrames);
  if (counted <= 0) return;
  if (!paused) {
    // The base is set before handedFrames grows, since the new buffer starts where the last one
    // ended: at rate 48000 with 4800 frames handed over, 480 more run the reading from 0.1 to
    // 0.11.
    baseSeconds = static_cast<double>(handedFrames) / rate;
    baseAt = at;
    moving = true;
  }
  handedFrames += counted;
}

void MusicClock::MoveTo(double seconds) {
  const std::lock_guard<std::mutex> guard(lock);
  // A NaN fails this comparison, so it lands at 0 like a negative time.
  const double at = seconds >= 0.0 ? std::min(seconds, static_cast<double>(lengthFrames) / rate) : 0.0;
  const double frames = std::round(at * rate);
  handedFrames = frames < static_cast<double>(lengthFrames) ? static_cast<std::int64_t>(frames) : lengthFrames;
  baseSeconds = at;
  moving = false;
  paused = false;
}

void MusicClock::SetLength(double seconds) {
  const std::lock_guard<std::mutex> guard(lock);
  const double frames = std::round(seconds * rate);
  lengthFrames = frames >= 0.0 && frames < static_cast<double>(unknown_length) ? static_cast<std::int64_t>(frames)
                                                                               : unknown_length;
}

void MusicClock::Pause(TimePoint at) {
  const std::lock_guard<std::mutex> guard(lock);
  if (paused) return;
  // The reading must be taken while moving is still set, or it would return the older base.
  baseSeconds = Reading(at);
  moving = false;
  paused = true;
}

void MusicClock::Resume(TimePoint at) {
  const std::lock_guard<std::mutex> guard(lock);
  if (!paused) return;
  paused = false;
  baseAt = at;
  moving = true;
}

double MusicClock::Position(TimePoint at) const {
  const std::lock_guard<std::mutex> guard(lock);
  return Reading(at);
}

double MusicClock::Reading(TimePoint at) const {
  if (!moving) return baseSeconds;
  // A reading timed before the last hand-over (taken while the device's thread reported it)
  // stands at that hand-over.
  const double since = std::max(0.0, std::chrono::duration<double>(at - baseAt).count());
  return std::max(baseSeconds, std::min(baseSeconds + since, static_cast<double>(handedFrames) / rate));
}

}  // namespace Engine
