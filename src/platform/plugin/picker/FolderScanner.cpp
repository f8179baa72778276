/*
 * Lists and probes folders on one worker thread and hands the results over in pieces. Scan leaves
 * a request and wakes Work, which publishes the sorted folders first and then one file after each
 * probe; Take collects whatever has gathered since. The mutex guards the request, the scan number
 * and the results, while listing and probing run outside it. The scan number ties each result to
 * its request, so late results of an older scan are dropped.
 */
#include "platform/plugin/picker/FolderScanner.h"

#include <algorithm>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/plugin/convert/AudioDecoder.h"
#include "platform/plugin/decoding/DecodeError.h"

namespace Engine::Plugin {
namespace {

// Letters' case aside first, so "abc" and "ABD" sit together; then bytes, so the order is total.
bool NameOrder(const FolderEntry& a, const FolderEntry& b) {
  // "Abc" and "abc" fold alike, so the bytes decide: 'A' (65) comes before 'a' (97).
  const std::string foldedA = FolderScanner::Folded(a.name);
  const std::string foldedB = FolderScanner::Folded(b.name);
  return foldedA != foldedB ? foldedA < foldedB : a.name < b.name;
}

FolderEntry Probe(FolderEntry file) {
  try {
    // The largest limit keeps a long song from being refused for its length; nothing is decoded
    // through Read here, only the opened song's details are taken.
    const AudioDecoder decoder(file.path.string(), std::numeric_limits<std::int64_t>::max());
    file.frames = decoder.ExpectedFrames();
    file.format = decoder.CodecName();
  } catch (const DecodeError&) {
    file.kind = FolderEntry::Kind::NotSong;
  }
  return file;
}

}  // namespace

std::string FolderScanner::Folded(const std::string& name) {
  std::string folded = name;
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return folded;
}

FolderScanner::FolderScanner() : worker([this](std::stop_token stop) { Work(std::move(stop)); }) {}

FolderScanner::~FolderScanner() = default;

void FolderScanner::Scan(std::filesystem::path folder) {
  {
    std::lock_guard lock(mutex);
    // Number, request and results change under one lock, so nothing from the old scan can land in
    // the cleared results. A second call before the worker wakes replaces the first request.
    ++scanCount;
    request = std::move(folder);
    found = {};
  }
  wake.notify_all();
}

std::optional<FolderScanner::Found> FolderScanner::Take() {
  const std::unique_lock lock(mutex, std::try_to_lock);
  if (!lock) return std::nullopt;
  Found taken;
  // Entries move out, but the counters stay in place, as they are totals for the whole scan.
  taken.entries.swap(found.entries);
  taken.filesProbed = found.filesProbed;
  taken.fileCount = found.fileCount;
  taken.finished = found.finished;
  taken.failure = found.failure;
  return taken;
}

// The change runs with the mutex held, so it must be short and must not call Scan or Take.
bool FolderScanner::Publish(std::uint64_t scan, const std::function<void(Found&)>& change) {
  std::lock_guard lock(mutex);
  if (scan != scanCount) return false;
  change(found);
  return true;
}

void FolderScanner::Work(std::stop_token stop) {
  for (;;) {
    std::filesystem::path folder;
    std::uint64_t scan = 0;
    {
      std::unique_lock lock(mutex);
      if (!wake.wait(lock, stop, [this] { return request.has_value(); })) return;
      folder = std::move(*request);
      request.reset();
      scan = scanCount;
    }
    std::vector<FolderEntry> folders;
    std::vector<FolderEntry> files;
    std::error_code error;
    for (std::filesystem::directory_iterator each(folder, error), end; !error && each != end; each.increment(error)) {
      std::string name = each->path().filename().string();
      if (name.starts_with('.')) continue;
      // An entry whose type cannot be read counts as neither folder nor file and is left out,
      // without failing the scan.
      std::error_code unknown;
      if (each->is_directory(unknown)) {
        folders.push_back({FolderEntry::Kind::Folder, std::move(name), each->path(), -1, {}});
      } else if (each->is_regular_file(unknown)) {
        files.push_back({FolderEntry::Kind::Song, std::move(name), each->path(), -1, {}});
      }
    }
    if (error) {
      Publish(scan, [&](Found& f) {
        f.failure = "Cannot read this folder: " + error.message();
        f.finished = true;
      });
      continue;
    }
    std::sort(folders.begin(), folders.end(), NameOrder);
    std::sort(files.begin(), files.end(), NameOrder);
    const bool current = Publish(scan, [&](Found& f) {
      f.entries = std::move(folders);
      f.fileCount = files.size();
      // An empty folder has no probe to end the scan, so it finishes here. With three files, the
      // publish at i = 2 does it.
      f.finished = files.empty();
    });
    for (std::size_t i = 0; current && i < files.size(); ++i) {
      if (stop.stop_requested()) return;
      FolderEntry file = Probe(std::move(files[i]));
      if (!Publish(scan, [&](Found& f) {
            f.entries.push_back(std::move(file));
            f.filesProbed = i + 1;
            f.finished = i + 1 == files.size();
          }))
        break;
    }
  }
}

}  // namespace Engine::Plugin
