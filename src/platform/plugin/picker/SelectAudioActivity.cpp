/*
 * Runs one song pick at a time: a path comes from the browser or from outside, a worker makes its
 * URI, and the game polls for the result. The status moves to success only inside GetStatus, which
 * collects the finished URI, so the polling itself completes a pick. A new pick first sets the old
 * one aside, so a late result cannot reach the new one.
 */
#include "platform/plugin/picker/SelectAudioActivity.h"

#include <chrono>
#include <exception>
#include <system_error>
#include <utility>

#include "platform/core/io/Log.h"
#include "platform/java/JavaObject.h"
#include "platform/java/RegisteredClass.h"
#include "platform/plugin/convert/ContentKey.h"
#include "platform/plugin/picker/SongBrowser.h"
#include "platform/plugin/picker/UserFolders.h"

namespace Engine::Plugin {
namespace {

// The valid check comes first because waiting on a future without a shared state is undefined; the
// zero wait only asks and does not block.
bool IsReady(const std::future<std::string>& job) {
  return job.valid() && job.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace

SelectAudioActivity::SelectAudioActivity(Runtime& runtime) : runtime(runtime) {}

SelectAudioActivity::~SelectAudioActivity() = default;

void SelectAudioActivity::Register(Java::JavaRegistry& registry, std::shared_ptr<SelectAudioActivity> activity) {
  Java::RegisteredClass<void>(registry, std::string(class_name))
      .StaticMethod("chooseFile", [activity](Java::JavaObject) { activity->ChooseFile(); })
      .StaticMethod("openFile", [activity](const std::string& path) { activity->OpenFile(path); })
      .StaticMethod("getStatus", [activity] { return activity->GetStatus(); })
      .StaticMethod("getFile", [activity] { return activity->GetFile(); })
      .StaticField("pickedUri", [activity] { return activity->PickedUri(); });
}

// The error_code overloads report a folder that cannot be examined as no directory, where the
// plain ones would throw.
std::filesystem::path SelectAudioActivity::StartFolder() const {
  std::error_code error;
  if (!lastFolder.empty() && std::filesystem::is_directory(lastFolder, error)) return lastFolder;
  if (const auto music = UserFolders::Music(); std::filesystem::is_directory(music, error)) return music;
  return UserFolders::Home();
}

void SelectAudioActivity::ForgetPick() {
  std::erase_if(overtaken, IsReady);
  // Destroying a future from std::async waits for its worker, so an unfinished one is parked here
  // rather than overwritten, which would stall the caller.
  if (uri.valid()) overtaken.push_back(std::move(uri));
  file.clear();
  pickedUri.clear();
  status = task_status_selecting;
}

void SelectAudioActivity::ChooseFile() {
  ForgetPick();
  if (browser) return;
  // The browser's callbacks hold the activity weakly, so an open browser does not keep it alive
  // and an answer that comes too late is dropped.
  const std::weak_ptr<SelectAudioActivity> self = weak_from_this();
  browser = &SongBrowser::Show(
      runtime, {UserFolders::Home(), UserFolders::Music(), lastFolder}, StartFolder(),
      [self](const std::filesystem::path& picked, const std::filesystem::path& folder) {
        if (auto activity = self.lock()) activity->OnPicked(picked, folder);
      },
      [self](const std::filesystem::path& folder) {
        if (auto activity = self.lock()) activity->OnClosed(folder);
      });
}

void SelectAudioActivity::OpenFile(const std::filesystem::path& path) {
  // Closed first: its answer would end the pick taken here.
  if (auto* open = browser.Get()) open->Close();
  ForgetPick();
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    Log::Warning("Not a file to pick: " + path.string());
    status = task_status_failed;
    return;
  }
  Take(path);
}

void SelectAudioActivity::Take(const std::filesystem::path& picked) {
  // One form of a path for one file, however it came: the URI holds the path, and the game
  // plays the path.
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(picked, error);
  file = (error ? picked : absolute).lexically_normal().string();
  // The worker gets its own copy of the path, since ForgetPick may clear the member while the file
  // is still being read.
  uri = std::async(std::launch::async, [path = file] { return ContentKey::UriOf(path); });
}

void SelectAudioActivity::OnPicked(const std::filesystem::path& picked, const std::filesystem::path& folder) {
  lastFolder = folder;
  Take(picked);
}

void SelectAudioActivity::OnClosed(const std::filesystem::path& folder) {
  lastFolder = folder;
  // Closing fails the pick only while no file was taken; with a URI under way, GetStatus decides
  // how the pick ends.
  if (status == task_status_selecting && !uri.valid()) status = task_status_failed;
}

// Calling get empties the future, so each URI is collected once and later polls return the stored
// status. An exception from the worker is rethrown by get and ends the pick as failed, with no
// file path left.
std::int32_t SelectAudioActivity::GetStatus() {
  if (IsReady(uri)) {
    try {
      pickedUri = uri.get();
      status = task_status_success;
    } catch (const std::exception& failure) {
      Log::Warning(std::string("Cannot read the picked song: ") + failure.what());
      file.clear();
      status = task_status_failed;
    }
  }
  return status;
}

}  // namespace Engine::Plugin
