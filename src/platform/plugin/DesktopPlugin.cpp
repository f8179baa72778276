#include "platform/plugin/DesktopPlugin.h"

#include <string>
#include <utility>

#include "platform/java/RegisteredClass.h"
#include "platform/plugin/AudioPlayer.h"
#include "platform/plugin/ConvertResult.h"
#include "platform/plugin/PlayerActivity.h"

namespace Engine::Plugin {

DesktopPlugin::DesktopPlugin(Java::JavaRegistry& registry, Runtime& runtime, std::filesystem::path convertedFolder)
    : activity(std::make_shared<PlayerActivity>(runtime)), converter(std::move(convertedFolder)) {
  PlayerActivity::Register(registry, activity);
  RegisterConverter(registry);
  AudioPlayer::Register(registry);
  // The picker (SelectAudioActivity) and the privacy page (PrivacyActivity) register here.
}

DesktopPlugin::~DesktopPlugin() = default;

void DesktopPlugin::RegisterConverter(Java::JavaRegistry& registry) {
  Java::RegisteredClass<ConvertResult>(registry, std::string(convert_result_class))
      .Method("getResult", &ConvertResult::GetResult)
      .Method("getPath", &ConvertResult::GetPath)
      .Method("getFailureMsg", &ConvertResult::GetFailureMsg)
      .Method("getProgress", &ConvertResult::GetProgress);

  // The activity is taken, as the device's calls pass it, and not needed here.
  Java::RegisteredClass<void>(registry, std::string(plimsa_class))
      .StaticMethod("loadNativeFFmpeg", [this](std::shared_ptr<PlayerActivity>) { converter.Load(); })
      .StaticMethod("isLoadSucceed", [this] { return converter.IsLoaded(); })
      .StaticMethod("convertToWav", [this](std::shared_ptr<PlayerActivity>, const std::string& path) {
        return std::shared_ptr<ConvertResult>(converter.ConvertToWav(path));
      });
}

}  // namespace Engine::Plugin
