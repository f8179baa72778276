/*
 * Turns each native request into a call on one of two Java classes, looked up once in the
 * constructor: one picks files, the other converts songs and reads their tags. Picking is
 * asynchronous for the caller, who starts it, polls the status and then asks for the file. No
 * state of a pick is kept on this side; every answer is fetched from Java anew.
 */
#include "lobby/AndroidNative.h"

#include "platform/java/JavaCalls.h"

namespace Pelk::Vexlo {

namespace Java = Engine::Java;

AndroidNative::AndroidNative()
    : selectAudioActivityClass(Java::FindClass(select_audio_activity_class)),
      convertAudioClass(Java::FindClass(convert_audio_class)) {}

void AndroidNative::Init() { Java::CallStatic<void>(convertAudioClass, "loadNativeFFmpeg", GetEnginePlayerActivity()); }

bool AndroidNative::IsFFmpegLoaded() { return Java::CallStatic<bool>(convertAudioClass, "isLoadSucceed"); }

void AndroidNative::SelectAudio() {
  Java::CallStatic<void>(selectAudioActivityClass, "chooseFile", GetEnginePlayerActivity());
}

void AndroidNative::OpenAudio(const std::string& path) {
  Java::CallStatic<void>(selectAudioActivityClass, "openFile", path);
}

std::int32_t AndroidNative::GetSelectAudioTaskStatus() {
  return Java::CallStatic<std::int32_t>(selectAudioActivityClass, "getStatus");
}

std::string AndroidNative::GetAudioFile() { return Java::CallStatic<std::string>(selectAudioActivityClass, "getFile"); }

ConvertResult AndroidNative::ConvertToWav(const std::string& path) {
  ConvertResult result;
  // The returned Java object is handed to the ConvertResult, through which the caller follows the
  // conversion after this call has returned.
  result.SetNativeObject(
      Java::CallStatic<Java::JavaObject>(convertAudioClass, "convertToWav", GetEnginePlayerActivity(), path));
  return result;
}

AndroidNative::SongTags AndroidNative::ReadTags(const std::string& path) {
  const Java::JavaObject tags =
      Java::CallStatic<Java::JavaObject>(convertAudioClass, "readTags", GetEnginePlayerActivity(), path);
  // Both strings are copied out here, so the tags object is needed no longer than this call.
  return {Java::Call<std::string>(tags, "getTitle"), Java::Call<std::string>(tags, "getArtist")};
}

std::string AndroidNative::GetSelectedUri() {
  // Reads a static field, not a method as the other queries do.
  return Java::GetStatic<std::string>(selectAudioActivityClass, "pickedUri");
}

Java::JavaObject AndroidNative::GetEnginePlayerActivity() { return Java::CurrentActivity(); }

}  // namespace Pelk::Vexlo
