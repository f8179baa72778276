/*
 * Plays one song through whichever music backend the activity's runtime offers at the moment of a
 * call. Init supplies the activity and SetFile the path; Start then loads and plays, and sets the
 * flag `started` that lets the other controls through to the backend. Load tries up to three ways
 * in turn: the backend opening the file itself, a stream of decoded samples, and the whole song
 * decoded into memory.
 */
#include "platform/plugin/AudioPlayer.h"

#include <memory>
#include <stdexcept>
#include <utility>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/io/Log.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/java/RegisteredClass.h"
#include "platform/plugin/PlayerActivity.h"
#include "platform/plugin/convert/AudioDecoder.h"
#include "platform/plugin/convert/Converter.h"
#include "platform/plugin/convert/DecoderLoader.h"
#include "platform/plugin/convert/SongStream.h"
#include "platform/plugin/decoding/DecodeError.h"

namespace Engine::Plugin {

void AudioPlayer::Register(Java::JavaRegistry& registry) {
  Java::RegisteredClass<AudioPlayer>(registry, std::string(java_class))
      .Constructor([] {
        // Made as the play scene starts, a moment before its song: the decoder is ready by then.
        DecoderLoader::LoadAhead();
        return std::make_shared<AudioPlayer>();
      })
      .Method("init", &AudioPlayer::Init)
      .Method("setFile", &AudioPlayer::SetFile)
      .Method("start", &AudioPlayer::Start)
      .Method("pause", &AudioPlayer::Pause)
      .Method("resume", &AudioPlayer::Resume)
      .Method("stop", &AudioPlayer::Stop)
      .Method("seek", &AudioPlayer::Seek)
      .Method("isPlaying", &AudioPlayer::IsPlaying)
      .Method("getPosition", &AudioPlayer::GetPosition);
}

void AudioPlayer::Init(std::shared_ptr<PlayerActivity> by) {
  if (!by) throw std::invalid_argument("AudioPlayer.init: no activity");
  activity = std::move(by);
}

void AudioPlayer::SetFile(const std::string& path) { file = path; }

// The backend is fetched first, so a throw there leaves `started` as it was. A failed load clears
// it, after which pause, seek and the queries no longer reach the backend.
bool AudioPlayer::Start() {
  AudioBackend& music = Music();
  started = Load(music);
  if (started) music.PlayMusic();
  return started;
}

void AudioPlayer::Pause() {
  if (started) Music().PauseMusic();
}

void AudioPlayer::Resume() {
  if (started) Music().ResumeMusic();
}

void AudioPlayer::Stop() {
  if (started) Music().StopMusic();
  started = false;
}

void AudioPlayer::Seek(float seconds) {
  if (started) Music().SeekMusic(seconds);
}

// `started` stays true when the song runs out, so the backend decides whether it still plays.
// Before Start the answer is false without a call to Music, which would throw before Init.
bool AudioPlayer::IsPlaying() const { return started && Music().IsMusicPlaying(); }

float AudioPlayer::GetPosition() const { return started ? static_cast<float>(Music().MusicPosition()) : 0.0f; }

AudioBackend& AudioPlayer::Music() const {
  if (!activity) throw std::logic_error("AudioPlayer: used before init");
  AudioSystem* system = activity->GetRuntime().FindSystem<AudioSystem>();
  if (!system) throw std::logic_error("AudioPlayer: the runtime has no sound");
  return system->Backend();
}

bool AudioPlayer::Load(AudioBackend& music) const {
  std::unique_ptr<AudioDecoder> decoder;
  std::string problem;
  try {
    decoder = std::make_unique<AudioDecoder>(file, Converter::max_song_frames);
  } catch (const DecodeError& error) {
    // Not final yet: the backend may still open the file, so the reason is kept for the log line
    // below.
    problem = error.what();
  }
  // The codec is told from the content, so an MP3 named song.wav still skips the backend's own
  // loading.
  const bool mp3 = decoder && decoder->CodecName() == "mp3";
  if (!mp3 && music.LoadMusic(file)) return true;
  if (!decoder) {
    Log::Error("AudioPlayer: cannot play " + file + ": " + problem);
    return false;
  }
  // The stream takes over the decoder, so the fallback below opens the file afresh and decodes
  // from its start.
  if (music.LoadMusicStream(std::make_unique<SongStream>(file, Converter::max_song_frames, std::move(decoder))))
    return true;
  // A device that plays another rate than the decoder's: the whole song, converted once.
  try {
    return music.LoadMusicSamples(AudioDecoder::DecodeAll(file, Converter::max_song_frames), AudioDecoder::sample_rate,
                                  AudioDecoder::channel_count);
  } catch (const DecodeError& error) {
    Log::Error("AudioPlayer: cannot play " + file + ": " + error.what());
    return false;
  }
}

}  // namespace Engine::Plugin
