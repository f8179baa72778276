#pragma once

#include <string>
#include <string_view>

#include "platform/java/JavaObject.h"

namespace Pelk::Vexlo {

// The plugin's native player of one song, owned by the play scene. Every call passes a failure of
// the plugin on as Engine::Java::JavaException; a failed call leaves IsPlaying() as it was.
class AudioPlayer {
 public:
  static constexpr std::string_view audio_player_class = "com.tarvo.mobileapp.plimsa.AudioPlayer";

  // Makes the Java player.
  AudioPlayer();
  AudioPlayer(const AudioPlayer&) = delete;
  AudioPlayer& operator=(const AudioPlayer&) = delete;
  AudioPlayer(AudioPlayer&&) = default;
  AudioPlayer& operator=(AudioPlayer&&) = default;

  // Hands the player the current activity and the file, then starts it; answers whether playback
  // began, which IsPlaying() then reports.
  bool Start(const std::string& file);
  // Sent also when Start failed or never ran.
  void Stop();
  // Pauses (true) or resumes (false) only while playing, so a player that never began is not
  // resumed by a resume of the app.
  void Pause(bool pause);

  bool IsPlaying() const { return playing; }
  // Not among the plugin's fixed calls ("isPlaying"): whether the song sounds now, so false while
  // paused and once it has played to its end. Asks the plugin only while IsPlaying().
  bool IsSongPlaying() const;
  // Not among the plugin's fixed calls ("seek"): moves the song to `seconds` from its start, only
  // while IsPlaying().
  void Seek(float seconds);

  // Not among the plugin's fixed calls; read for the play scene's sync ("getPosition"): seconds of
  // the song as heard.
  float GetPosition() const;

 private:
  Engine::Java::JavaObject audioPlayerObject;
  bool playing = false;
};

}  // namespace Pelk::Vexlo
