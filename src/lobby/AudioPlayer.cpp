/*
 * Drives one Java player object, made in the constructor, and remembers whether its last start
 * succeeded. That flag gates pausing, seeking and the question whether the song sounds; stopping
 * and reading the position go to the player regardless.
 */
#include "lobby/AudioPlayer.h"

#include "lobby/AndroidNative.h"
#include "platform/java/JavaCalls.h"

namespace Pelk::Vexlo {

namespace Java = Engine::Java;

AudioPlayer::AudioPlayer() : audioPlayerObject(Java::New(Java::FindClass(audio_player_class))) {}

bool AudioPlayer::Start(const std::string& file) {
  Java::Call<void>(audioPlayerObject, "init", AndroidNative::GetEnginePlayerActivity());
  Java::Call<void>(audioPlayerObject, "setFile", file);
  // The flag is assigned only after the call returns, so an exception from any of the three steps
  // leaves its earlier value.
  playing = Java::Call<bool>(audioPlayerObject, "start");
  return playing;
}

void AudioPlayer::Stop() {
  Java::Call<void>(audioPlayerObject, "stop");
  playing = false;
}

void AudioPlayer::Pause(bool pause) {
  if (!playing) return;
  Java::Call<void>(audioPlayerObject, pause ? "pause" : "resume");
}

bool AudioPlayer::IsSongPlaying() const { return playing && Java::Call<bool>(audioPlayerObject, "isPlaying"); }

void AudioPlayer::Seek(float seconds) {
  if (playing) Java::Call<void>(audioPlayerObject, "seek", seconds);
}

float AudioPlayer::GetPosition() const { return Java::Call<float>(audioPlayerObject, "getPosition"); }

}  // namespace Pelk::Vexlo
