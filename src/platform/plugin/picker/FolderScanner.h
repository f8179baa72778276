#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/plugin/picker/FolderEntry.h"

namespace Engine::Plugin {

// Lists a folder on a worker thread: its visible subfolders at once, then its files as FFmpeg's probe
// of each file's content tells songs from the rest (the name's extension counts for nothing), folders
// and files each in name order (see Folded). Hidden entries (names starting with ".") are left out. The caller, on one
// thread, starts a scan and takes what was found once per frame, so a folder of thousands of files never holds a frame;
// a new scan drops what is left of the last one.
class FolderScanner {
 public:
  struct Found {
    // Found since the last Take: folders first, then files.
    std::vector<FolderEntry> entries;
    std::size_t filesProbed = 0;
    std::size_t fileCount = 0;
    bool finished = false;
    // Why the folder could not be read; empty when it could.
    std::string failure;
  };

  // A name as the order compares it first: ASCII letters in lower case, every other byte as it is.
  static std::string Folded(const std::string& name);

  FolderScanner();
  // Stops after the file being probed and joins the worker.
  ~FolderScanner();
  FolderScanner(const FolderScanner&) = delete;
  FolderScanner& operator=(const FolderScanner&) = delete;

  void Scan(std::filesystem::path folder);
  // What the current scan found since the last call; none, without waiting, while the worker is
  // adding to it (a worker taken off the processor must not hold the frame).
  std::optional<Found> Take();

 private:
  void Work(std::stop_token stop);
  // False when a newer scan (or the end) overtook this one.
  bool Publish(std::uint64_t scan, const std::function<void(Found&)>& change);

  std::mutex mutex;
  std::condition_variable_any wake;
  std::optional<std::filesystem::path> request;
  std::uint64_t scanCount = 0;
  Found found;
  std::jthread worker;  // last, so it stops before the state it shares goes
};

}  // namespace Engine::Plugin
