#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/plugin/PlayerActivity.h"
#include "platform/plugin/convert/Converter.h"
#include "platform/plugin/picker/PickerClasses.h"

namespace Engine::Plugin {

// The desktop's stand-in for the device's plugin, registered as Java classes the game calls as it
// calls them on the device: the engine's player activity ("currentActivity", standing for the
// runtime), the converter's class "com.tarvo.mobileapp.plimsa.Plimsa" ("loadNativeFFmpeg",
// "isLoadSucceed", "convertToWav" with its result objects, and "readTags", a song's SongTags), the native player
// (AudioPlayer), the picker (SelectAudioActivity) and the privacy page the activity's "startActivity" opens. Made once
// at start-up, before the registry becomes the current Java environment.
//
// Its end cancels every conversion still running (their results fail, their files are removed)
// and joins the converter's worker; the game's result objects stay usable, and a later call of
// the converter's class fails as a Java call does.
class DesktopPlugin {
 public:
  static constexpr std::string_view plimsa_class = "com.tarvo.mobileapp.plimsa.Plimsa";
  static constexpr std::string_view convert_result_class = "com.tarvo.mobileapp.plimsa.ConvertResult";

  // Converted songs go to `convertedFolder`, which belongs to the converter alone.
  DesktopPlugin(Java::JavaRegistry& registry, Runtime& runtime,
                std::filesystem::path convertedFolder = Converter::DefaultFolder());
  ~DesktopPlugin();
  DesktopPlugin(const DesktopPlugin&) = delete;
  DesktopPlugin& operator=(const DesktopPlugin&) = delete;

 private:
  void RegisterConverter(Java::JavaRegistry& registry);

  std::shared_ptr<PlayerActivity> activity;
  // Shared only with the registered members, which hold it weakly: the registry outlives the plugin.
  std::shared_ptr<Converter> converter;
  std::shared_ptr<PickerClasses> pages;
};

}  // namespace Engine::Plugin
