#pragma once

#include <chrono>
#include <cstdint>
#include <limits>
#include <mutex>

namespace Engine {

// The position of a song as heard, kept from the buffers a sound device is handed. The device's
// thread reports each hand-over with the music frames in it; the reading is the start of the
// last buffer handed over (it starts to sound as the one before it ends) plus the time since,
// never past that buffer's end. So it moves smoothly at the pace of time between hand-overs but
// follows the device's own clock across them, and never runs back while the music plays; the
// music's decoder running ahead of the device does not move it.
//
// HandOver is called from the device's thread, everything else from the game's; no call
// allocates, and each holds a small lock only briefly.
class MusicClock {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

  // `rate`: the device's frames a second.
  explicit MusicClock(int rate) : rate(rate) {}
  MusicClock(const MusicClock&) = delete;
  MusicClock& operator=(const MusicClock&) = delete;

  // A buffer went to the device at `at`; its first musicFrames frames were music (none while
  // the music is paused or over). Frames past the track's length are not counted.
  void HandOver(std::int64_t musicFrames, TimePoint at);
  // The music stands at `seconds`, within the track (it started, moved or stopped there), and is
  // not paused: the reading stays there until music is handed over again.
  void MoveTo(double seconds);
  // Seconds of the whole track (infinite when not known); music handed over past them is not
  // counted.
  void SetLength(double seconds);
  // Holds the reading where it stands at `at` until Resume.
  void Pause(TimePoint at);
  // Goes on from the held reading at the pace of time, up to the end of the music handed over.
  void Resume(TimePoint at);

  double Position(TimePoint at) const;

 private:
  static constexpr std::int64_t unknown_length = std::numeric_limits<std::int64_t>::max();

  double Reading(TimePoint at) const;

  const int rate;
  mutable std::mutex lock;
  // Frames from the track's start to the end of the last music handed over.
  std::int64_t handedFrames = 0;
  std::int64_t lengthFrames = unknown_length;
  // The reading is baseSeconds at baseAt, then moves on with time (while moving) up to
  // handedFrames.
  double baseSeconds = 0.0;
  TimePoint baseAt;
  bool moving = false;
  bool paused = false;
};

}  // namespace Engine
