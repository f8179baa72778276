/*
 * Ties the plugin's Java classes to their C++ objects. The constructor makes the activity, the
 * converter and the pages, then registers the classes that reach them. Registered calls outlive
 * the plugin, so those that need the converter hold it weakly and go through Live, which turns a
 * call after shutdown into an exception.
 */
#include "platform/plugin/DesktopPlugin.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "platform/java/RegisteredClass.h"
#include "platform/plugin/AudioPlayer.h"
#include "platform/plugin/PlayerActivity.h"
#include "platform/plugin/convert/ConvertResult.h"
#include "platform/plugin/convert/SongTags.h"

namespace Engine::Plugin {
namespace {

// The returned pointer keeps the converter alive until the call that asked for it is over.
std::shared_ptr<Converter> Live(const std::weak_ptr<Converter>& converter) {
  std::shared_ptr<Converter> live = converter.lock();
  if (!live) throw std::logic_error("the desktop plugin has shut down");
  return live;
}

}  // namespace

DesktopPlugin::DesktopPlugin(Java::JavaRegistry& registry, Runtime& runtime, std::filesystem::path convertedFolder)
    : activity(std::make_shared<PlayerActivity>(runtime)),
      converter(std::make_shared<Converter>(std::move(convertedFolder))),
      pages(PickerClasses::Register(registry, runtime)) {
  // The activity and the pages are shared with the registry's functions, so both may live on after
  // the plugin; the converter may not.
  PlayerActivity::Register(registry, activity, pages);
  RegisterConverter(registry);
  AudioPlayer::Register(registry);
}

// Drops the plugin's hold on the converter, whose destructor then stops and joins the worker.
DesktopPlugin::~DesktopPlugin() = default;

void DesktopPlugin::RegisterConverter(Java::JavaRegistry& registry) {
  Java::RegisteredClass<ConvertResult>(registry, std::string(convert_result_class))
      .Method("getResult", &ConvertResult::GetResult)
      .Method("getPath", &ConvertResult::GetPath)
      .Method("getFailureMsg", &ConvertResult::GetFailureMsg)
      .Method("getProgress", &ConvertResult::GetProgress);

  // The activity is taken, as the device's calls pass it, and not needed here.
  const std::weak_ptr<Converter> weak = converter;
  Java::RegisteredClass<void>(registry, std::string(plimsa_class))
      .StaticMethod("loadNativeFFmpeg", [weak](std::shared_ptr<PlayerActivity>) { Live(weak)->Load(); })
      .StaticMethod("isLoadSucceed", [weak] { return Live(weak)->IsLoaded(); })
      .StaticMethod("convertToWav",
                    [weak](std::shared_ptr<PlayerActivity>, const std::string& path) {
                      // The unique result becomes a shared one; when its last holder lets go, its
                      // destructor settles what happens to the job and its file.
                      return std::shared_ptr<ConvertResult>(Live(weak)->ConvertToWav(path));
                    })
      .StaticMethod("readTags", [](std::shared_ptr<PlayerActivity>, const std::string& path) {
        return std::make_shared<SongTags>(SongTags::Read(path));
      });
  SongTags::Register(registry);
}

}  // namespace Engine::Plugin
