#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "lobby/ConvertResult.h"
#include "lobby/INativeFunction.h"
#include "platform/java/JavaClass.h"
#include "platform/java/JavaObject.h"

namespace Pelk::Vexlo {

// The plugin's picker and converter, reached through their Java classes. One instance lives for
// the whole process. The constructor throws Engine::Java::JavaException when either class is
// missing.
class AndroidNative : public INativeFunction {
 public:
  static constexpr std::int32_t task_status_idle = 0;
  static constexpr std::int32_t task_status_selecting = 1;
  static constexpr std::int32_t task_status_success = 2;
  static constexpr std::int32_t task_status_failed = 3;
  static constexpr std::string_view select_audio_activity_class = "com.tarvo.mobileapp.plimsa.SelectAudioActivity";
  static constexpr std::string_view convert_audio_class = "com.tarvo.mobileapp.plimsa.Plimsa";

  AndroidNative();

  void Init() override;
  bool IsFFmpegLoaded() override;
  void SelectAudio() override;
  std::int32_t GetSelectAudioTaskStatus() override;
  std::string GetAudioFile() override;
  ConvertResult ConvertToWav(const std::string& path) override;

  // Takes a file handed to the app from outside (dropped on the window, named on the command line)
  // as a pick: the status and answers that follow are those of a pick in the picker.
  void OpenAudio(const std::string& path);
  // After status 2: the picked item's content URI.
  std::string GetSelectedUri();

  struct SongTags {
    std::string title;
    std::string artist;
  };
  // Not among the plugin's fixed calls: who the song at `path` is, as its tags say (either part
  // may be empty), through the converter's class ("readTags" with the activity and the path, then
  // the tags object's "getTitle" and "getArtist").
  SongTags ReadTags(const std::string& path);

  // The engine's current activity, read afresh on every call (the activity may have been
  // recreated since the last one).
  static Engine::Java::JavaObject GetEnginePlayerActivity();

 private:
  Engine::Java::JavaClass selectAudioActivityClass;
  Engine::Java::JavaClass convertAudioClass;
};

}  // namespace Pelk::Vexlo
