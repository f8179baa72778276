#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class AudioBackend;

namespace Java {
class JavaRegistry;
}

namespace Plugin {

class PlayerActivity;

// The desktop's stand-in for the plugin's native player of one song: the Java class
// "com.tarvo.mobileapp.plimsa.AudioPlayer" over the music player of the activity's runtime (its
// AudioSystem's backend, whichever that is at each call). Pause, resume, stop and the position
// act only on a song this player started; stop may come at any time.
class AudioPlayer {
 public:
  static constexpr std::string_view java_class = "com.tarvo.mobileapp.plimsa.AudioPlayer";

  // The class with its no-argument constructor and "init", "setFile", "start", "pause",
  // "resume", "stop", "seek", "isPlaying" and "getPosition".
  static void Register(Java::JavaRegistry& registry);

  // Throws std::invalid_argument for a null activity.
  void Init(std::shared_ptr<PlayerActivity> by);
  void SetFile(const std::string& path);
  // Loads the file and plays it from its start; false, with a log line, when it cannot be
  // played. The mixer plays the file itself where it can, but an MP3 plays as FFmpeg decodes it:
  // the song must be heard from the very sample the level was analysed from, and the mixer's MP3
  // decoder starts elsewhere (it keeps the encoder's delay). A file the mixer cannot open plays
  // from FFmpeg's decode too. FFmpeg's decode streams (SongStream): decoded on a thread of its own
  // as it plays, in the same memory whatever the song's length. Throws std::logic_error before
  // Init or when the runtime has no AudioSystem.
  bool Start();
  void Pause();
  void Resume();
  void Stop();
  // To `seconds` from the song's start (within its length), playing on from there.
  void Seek(float seconds);
  // Playing: not paused, not stopped and not yet at its end.
  bool IsPlaying() const;
  // Seconds of the song as heard; 0 before it started.
  float GetPosition() const;

 private:
  AudioBackend& Music() const;
  bool Load(AudioBackend& music) const;

  std::shared_ptr<PlayerActivity> activity;
  std::string file;
  bool started = false;
};

}  // namespace Plugin
}  // namespace Engine
