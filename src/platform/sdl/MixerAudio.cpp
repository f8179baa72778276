#include "platform/sdl/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <limits>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/audio/AudioClip.h"
#include "platform/core/io/Log.h"

namespace Engine::Sdl {

namespace {

constexpr int sample_rate = 44100;
constexpr int stereo = 2;
// SDL keeps at most this many audio devices open; their ids start at 1.
constexpr int max_device_id = 16;
// Frames handed to the converter at a time, so no single call's size can overflow its int.
constexpr std::size_t conversion_chunk_frames = 1 << 18;
// SDL 2.26's resampler keeps back about 512 frames of the end even when flushed: silence after the
// music pushes them out, and the result is cut to the music's own length.
constexpr std::size_t conversion_padding_frames = 4096;

// Nothing the device's thread reads changes while a buffer is being mixed.
class DeviceLock {
 public:
  explicit DeviceLock(SDL_AudioDeviceID device) : device(device) { SDL_LockAudioDevice(device); }
  ~DeviceLock() { SDL_UnlockAudioDevice(device); }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

 private:
  SDL_AudioDeviceID device;
};

std::uint32_t PlayingDevices() {
  std::uint32_t playing = 0;
  for (int id = 1; id <= max_device_id; ++id) {
    if (SDL_GetAudioDeviceStatus(static_cast<SDL_AudioDeviceID>(id)) == SDL_AUDIO_PLAYING) playing |= 1u << (id - 1);
  }
  return playing;
}

MusicClock::TimePoint Now() { return std::chrono::steady_clock::now(); }

int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// The samples at `sourceRate` with `sourceChannels` as the device plays them; empty on failure.
std::vector<std::int16_t> Convert(const std::vector<std::int16_t>& decoded, int sourceRate, int sourceChannels,
                                  int rate, int channels) {
  const auto sourceWidth = static_cast<std::size_t>(sourceChannels);
  const auto width = static_cast<std::size_t>(channels);
  const std::size_t frames =
      decoded.size() / sourceWidth * static_cast<std::size_t>(rate) / static_cast<std::size_t>(sourceRate);
  std::vector<std::int16_t> converted;
  SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(sourceChannels), sourceRate,
                                               AUDIO_S16SYS, static_cast<Uint8>(channels), rate);
  if (!stream) return converted;
  converted.reserve((frames + conversion_padding_frames * 2) * width);
  const auto put = [&](const std::int16_t* from, std::size_t count) {
    return SDL_AudioStreamPut(stream, from, static_cast<int>(count * sizeof(std::int16_t))) == 0;
  };
  const auto drain = [&] {
    while (const int available = SDL_AudioStreamAvailable(stream)) {
      const std::size_t had = converted.size();
      converted.resize(had + static_cast<std::size_t>(available) / sizeof(std::int16_t));
      const int got = SDL_AudioStreamGet(stream, converted.data() + had, available);
      converted.resize(had + static_cast<std::size_t>(std::max(got, 0)) / sizeof(std::int16_t));
      if (got <= 0) break;
    }
  };
  bool done = true;
  const std::size_t chunk = conversion_chunk_frames * sourceWidth;
  for (std::size_t at = 0; at < decoded.size() && done; at += chunk) {
    done = put(decoded.data() + at, std::min(chunk, decoded.size() - at));
    drain();
  }
  const std::vector<std::int16_t> padding(conversion_padding_frames * sourceWidth);
  done = done && put(padding.data(), padding.size()) && SDL_AudioStreamFlush(stream) == 0;
  drain();
  SDL_FreeAudioStream(stream);
  if (!done) return {};
  converted.resize(std::min(converted.size(), frames * width));
  return converted;
}

}  // namespace

MixerAudio::MixerAudio() {
  if (!Open()) {
    const std::string reason = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // Over any driver named in the environment too: that one just failed.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (!Open()) throw std::runtime_error(std::string("Cannot open even the dummy audio driver: ") + SDL_GetError());
    silent = true;
    Log::Warning("No sound device (" + reason + "): running silent on the dummy audio driver");
  }
  const int wanted = MIX_INIT_OGG | MIX_INIT_MP3 | MIX_INIT_FLAC;
  if ((Mix_Init(wanted) & wanted) != wanted) {
    Log::Warning(std::string("Some music formats cannot be decoded: ") + Mix_GetError());
  }
  Mix_AllocateChannels(channel_count);
  // The mixer keeps both volumes for the process, across devices opened and closed.
  Mix_MasterVolume(MIX_MAX_VOLUME);
  Mix_VolumeMusic(MIX_MAX_VOLUME);
  clock.emplace(rate);
  Mix_SetPostMix(&MixerAudio::AfterMix, this);
}

bool MixerAudio::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  const std::uint32_t before = PlayingDevices();
  if (Mix_OpenAudio(sample_rate, MIX_DEFAULT_FORMAT, stereo, buffer_frames) != 0) return false;
  // The mixer does not tell its device; it is the one that began to play. Locking it keeps our
  // state and the mixer's together as the device's thread sees them.
  const std::uint32_t opened = PlayingDevices() & ~before;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &deviceChannels);
  if (opened == 0 || format != AUDIO_S16SYS) {
    Mix_CloseAudio();
    throw std::runtime_error("The mixer opened no 16-bit audio device of its own");
  }
  device = static_cast<std::uint32_t>(std::countr_zero(opened) + 1);
  return true;
}

MixerAudio::~MixerAudio() {
  Mix_SetPostMix(nullptr, nullptr);
  Mix_HaltChannel(-1);
  {
    DeviceLock locked(device);
    Track dropped;
    DropMusic(dropped);
  }
  for (const auto& [file, chunk] : chunks) {
    if (chunk) Mix_FreeChunk(chunk);
  }
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudio::Chunk(const AudioClip& clip) {
  auto [slot, isNew] = chunks.try_emplace(clip.File(), nullptr);
  if (isNew) {
    slot->second = Mix_LoadWAV(clip.File().c_str());
    if (!slot->second) Log::Error("Cannot decode the sound " + clip.File().string() + ": " + Mix_GetError());
  }
  return slot->second;
}

void MixerAudio::Preload(const AudioClip& clip) { Chunk(clip); }

void MixerAudio::PlayOneShot(const AudioClip& clip, float volume) {
  Mix_Chunk* chunk = Chunk(clip);
  if (!chunk) return;
  const int channel = Mix_PlayChannel(-1, chunk, 0);
  if (channel >= 0) Mix_Volume(channel, MixerVolume(volume));
}

bool MixerAudio::LoadMusic(const std::filesystem::path& file) {
  Mix_Music* loaded = Mix_LoadMUS(file.c_str());
  if (!loaded) {
    Log::Error("Cannot open the music file " + file.string() + ": " + Mix_GetError());
    return false;
  }
  const double duration = Mix_MusicDuration(loaded);
  // Freed once the device runs again.
  Track dropped;
  DeviceLock locked(device);
  DropMusic(dropped);
  music = loaded;
  source = Source::File;
  fileLength = duration > 0.0 ? duration : std::numeric_limits<double>::infinity();
  Rewind();
  return true;
}

bool MixerAudio::UseMusicSamples(std::vector<std::int16_t> decoded, int sourceRate, int sourceChannels) {
  std::vector<std::int16_t> playable;
  if (sourceRate == rate && sourceChannels == deviceChannels) {
    playable = std::move(decoded);
  } else {
    playable = Convert(decoded, sourceRate, sourceChannels, rate, deviceChannels);
    decoded = {};
    if (playable.empty()) {
      Log::Error(std::string("Cannot convert the decoded music to the device's format: ") + SDL_GetError());
      return false;
    }
  }
  Hook({std::move(playable), nullptr});
  return true;
}

bool MixerAudio::UseMusicStream(std::unique_ptr<MusicStream> given) {
  if (given->Rate() != rate || given->Channels() != deviceChannels) {
    Log::Error("Cannot stream music of " + std::to_string(given->Rate()) + " Hz, " + std::to_string(given->Channels()) +
               " channels to a device of " + std::to_string(rate) + " Hz, " + std::to_string(deviceChannels));
    return false;
  }
  Hook({{}, std::move(given)});
  return true;
}

void MixerAudio::Hook(Track music) {
  // The track replaced is freed here, once the device runs again.
  Track dropped;
  DeviceLock locked(device);
  DropMusic(dropped);
  source = music.stream ? Source::Stream : Source::Samples;
  samples = std::move(music.samples);
  stream = std::move(music.stream);
  Mix_HookMusic(&MixerAudio::MixSamples, this);
  Rewind();
}

void MixerAudio::PlayMusic() {
  if (source == Source::None || IsMusicPlaying()) return;
  if (state == State::Paused) {
    ResumeMusic();
    return;
  }
  DeviceLock locked(device);
  StartAt(state == State::Stopped ? startSeconds : 0.0);
}

void MixerAudio::PauseMusic() {
  if (state != State::Started) return;
  DeviceLock locked(device);
  if (source == Source::File) Mix_PauseMusic();
  state = State::Paused;
  clock->Pause(Now());
}

void MixerAudio::ResumeMusic() {
  if (state != State::Paused) return;
  DeviceLock locked(device);
  if (source == Source::File) Mix_ResumeMusic();
  state = State::Started;
  clock->Resume(Now());
}

void MixerAudio::StopMusic() {
  if (source == Source::None) return;
  DeviceLock locked(device);
  if (source == Source::File) Mix_HaltMusic();
  Rewind();
}

void MixerAudio::SeekMusic(double seconds) {
  if (source == Source::None) return;
  const double at = std::isnan(seconds) ? 0.0 : std::clamp(seconds, 0.0, Length());
  DeviceLock locked(device);
  if (state == State::Stopped) {
    startSeconds = at;
    clock->MoveTo(at);
    return;
  }
  const bool paused = state == State::Paused;
  if (!StartAt(at)) return;
  if (paused && source == Source::File) Mix_PauseMusic();
  if (paused) {
    state = State::Paused;
    clock->Pause(Now());
  }
}

void MixerAudio::ApplyMusicVolume(float volume) {
  DeviceLock locked(device);
  samplesVolume = MixerVolume(volume);
  Mix_VolumeMusic(samplesVolume);
}

void MixerAudio::ApplyEffectsVolume(float volume) { Mix_MasterVolume(MixerVolume(volume)); }

bool MixerAudio::IsMusicPlaying() const { return state == State::Started && !ended; }

double MixerAudio::MusicPosition() const { return source == Source::None ? 0.0 : clock->Position(Now()); }

double MixerAudio::Length() const {
  if (source == Source::Samples) return static_cast<double>(samples.size() / deviceChannels) / rate;
  if (source == Source::Stream) {
    const std::int64_t frames = stream->LengthFrames();
    return frames < 0 ? std::numeric_limits<double>::infinity() : static_cast<double>(frames) / rate;
  }
  return fileLength;
}

void MixerAudio::Rewind() {
  state = State::Stopped;
  startSeconds = 0.0;
  ended = false;
  clock->SetLength(Length());
  clock->MoveTo(0.0);
}

bool MixerAudio::StartAt(double seconds) {
  if (source == Source::Samples) {
    const double frame = std::floor(seconds * rate);
    cursor = std::min(samples.size(), static_cast<std::size_t>(frame) * deviceChannels);
  } else if (source == Source::Stream) {
    stream->Seek(static_cast<std::int64_t>(std::floor(seconds * rate)));
  } else if (seconds >= fileLength) {
    // Nothing is left to play, and some decoders refuse to move to the very end.
    Mix_HaltMusic();
  } else {
    const int failed = seconds > 0.0 ? Mix_FadeInMusicPos(music, 1, 0, seconds) : Mix_PlayMusic(music, 1);
    if (failed != 0) {
      Log::Error(std::string("Cannot play the music: ") + Mix_GetError());
      return false;
    }
    // The decoder may land short of the place asked for (SDL_mixer 2.6 moves a WAV in whole
    // seconds). A position past it is the decoder reading ahead (FLAC tells the end of the block
    // it decoded), not where the sound starts.
    const double landed = Mix_GetMusicPosition(music);
    if (landed >= 0.0) seconds = std::min(seconds, landed);
  }
  state = State::Started;
  startSeconds = 0.0;
  ended = source == Source::Samples  ? cursor >= samples.size()
          : source == Source::Stream ? stream->Ended()
                                     : seconds >= fileLength;
  clock->MoveTo(seconds);
  return true;
}

void MixerAudio::DropMusic(Track& dropped) {
  Mix_HaltMusic();
  Mix_HookMusic(nullptr, nullptr);
  if (music) Mix_FreeMusic(music);
  music = nullptr;
  dropped.samples.swap(samples);
  dropped.stream = std::move(stream);
  cursor = 0;
  source = Source::None;
}

void MixerAudio::MixSamples(void* self, std::uint8_t* stream, int length) {
  MixerAudio& audio = *static_cast<MixerAudio*>(self);
  if (audio.source == Source::Stream) {
    if (audio.state != State::Started || audio.ended) return;
    // What the stream has not filled in yet stays silent, and the clock counts only what it gave.
    const std::size_t count = audio.stream->Read(
        std::span(reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(length) / sizeof(std::int16_t)));
    audio.hookedFrames = static_cast<std::int64_t>(count) / audio.deviceChannels;
    if (audio.stream->Ended()) audio.ended = true;
    return;
  }
  if (audio.state != State::Started || audio.cursor >= audio.samples.size()) return;
  // The buffer holds silence already; what the samples do not fill stays silent. Mixed into
  // silence at full volume the samples are copied as they are.
  const std::size_t count =
      std::min(static_cast<std::size_t>(length) / sizeof(std::int16_t), audio.samples.size() - audio.cursor);
  SDL_MixAudioFormat(stream, reinterpret_cast<const Uint8*>(audio.samples.data() + audio.cursor), AUDIO_S16SYS,
                     static_cast<Uint32>(count * sizeof(std::int16_t)), audio.samplesVolume);
  audio.cursor += count;
  audio.hookedFrames = static_cast<std::int64_t>(count) / audio.deviceChannels;
  if (audio.cursor >= audio.samples.size()) audio.ended = true;
}

void MixerAudio::AfterMix(void* self, std::uint8_t* stream, int length) {
  static_cast<void>(stream);
  MixerAudio& audio = *static_cast<MixerAudio*>(self);
  const MusicClock::TimePoint now = Now();
  std::int64_t frames = 0;
  if (audio.source == Source::Samples || audio.source == Source::Stream) {
    frames = audio.hookedFrames;
  } else if (audio.source == Source::File && audio.state == State::Started && !audio.ended) {
    // The whole buffer, though the track may have ended within it: the clock stops at its length.
    frames = length / static_cast<int>(audio.deviceChannels * sizeof(std::int16_t));
    // Safe here: the device's thread holds the device's lock, which SDL lets a thread take again.
    if (!Mix_PlayingMusic()) audio.ended = true;
  }
  audio.hookedFrames = 0;
  audio.clock->HandOver(frames, now);
}

}  // namespace Engine::Sdl
