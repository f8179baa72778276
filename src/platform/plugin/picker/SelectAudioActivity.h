#pragma once

#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object/Handle.h"

namespace Engine {
class Runtime;
}

namespace Engine::Java {
class JavaRegistry;
}

namespace Engine::Plugin {

class SongBrowser;

// The desktop's "com.tarvo.mobileapp.plimsa.SelectAudioActivity": "chooseFile" opens the song browser
// over the scene, "openFile" takes a file handed to the app from outside (dropped on the window,
// named on the command line) as a pick, the way "open with" hands the device's activity a file;
// "getStatus" reports the pick, "getFile" and the field "pickedUri" give the picked file's path
// (absolute and lexically normal, whichever way it came) and content URI (ContentKey::UriOf). The URI hashes the whole
// file, so it is made on a worker while the status still reads "selecting"; the status turns to "success" once it is
// there.
//
// The browser belongs to the active scene: a scene load closes it and the pick ends without a file,
// since whoever asked (the lobby's poll) ended with that scene and nothing of the pick may be left
// drawn over the next one.
class SelectAudioActivity : public std::enable_shared_from_this<SelectAudioActivity> {
 public:
  static constexpr std::string_view class_name = "com.tarvo.mobileapp.plimsa.SelectAudioActivity";
  // The plugin's pick states, as the game reads them.
  static constexpr std::int32_t task_status_idle = 0;
  static constexpr std::int32_t task_status_selecting = 1;
  static constexpr std::int32_t task_status_success = 2;
  static constexpr std::int32_t task_status_failed = 3;

  // The runtime (with a UISystem) the browser is shown in; it must outlive this object.
  explicit SelectAudioActivity(Runtime& runtime);
  // Waits for URIs still being made.
  ~SelectAudioActivity();
  SelectAudioActivity(const SelectAudioActivity&) = delete;
  SelectAudioActivity& operator=(const SelectAudioActivity&) = delete;

  // Registers the class with its members, which call `activity`.
  static void Register(Java::JavaRegistry& registry, std::shared_ptr<SelectAudioActivity> activity);

  // Forgets the last pick and opens the browser (a browser already open stays as it is).
  void ChooseFile();
  // Forgets the last pick and picks `path`, closing a browser still open. A path that is no
  // regular file ends the pick without a file.
  void OpenFile(const std::filesystem::path& path);
  std::int32_t GetStatus();
  const std::string& GetFile() const { return file; }
  const std::string& PickedUri() const { return pickedUri; }
  // The folder the browser opens in: the last one used, else the music folder if there is one,
  // else home.
  std::filesystem::path StartFolder() const;

 private:
  void ForgetPick();
  void Take(const std::filesystem::path& picked);
  void OnPicked(const std::filesystem::path& picked, const std::filesystem::path& folder);
  void OnClosed(const std::filesystem::path& folder);

  Runtime& runtime;
  std::int32_t status = task_status_idle;
  std::string file;
  std::string pickedUri;
  std::filesystem::path lastFolder;
  Handle<SongBrowser> browser;
  std::future<std::string> uri;
  // URIs of picks that a newer "chooseFile" overtook, kept until their worker ends.
  std::vector<std::future<std::string>> overtaken;
};

}  // namespace Engine::Plugin
