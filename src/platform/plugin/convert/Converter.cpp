#include "platform/plugin/convert/Converter.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/core/io/DataFolders.h"
#include "platform/core/io/Log.h"
#include "platform/plugin/convert/AudioDecoder.h"
#include "platform/plugin/convert/ConvertJob.h"
#include "platform/plugin/convert/ConvertResult.h"
#include "platform/plugin/decoding/DecodeError.h"

namespace Engine::Plugin {
namespace {

namespace fs = std::filesystem;

// Frames decoded and written at a time: large enough to keep the loop cheap, small enough that a
// cancellation is seen within a few milliseconds.
constexpr std::size_t block_frames = 16384;
// Blocks between two looks at the free space while writing (4 MB of WAV).
constexpr int blocks_per_space_check = 64;

constexpr double megabyte = 1024.0 * 1024.0;

// A failure of the conversion: its reason, then the details.
struct ConvertFailure {
  std::string reason;
  std::string details;
};

std::uintmax_t FreeBytes(const fs::path& folder) {
  struct statvfs status {};
  if (::statvfs(folder.c_str(), &status) != 0) return UINTMAX_MAX;  // unknown: the writes will tell
  return std::uintmax_t{status.f_bavail} * status.f_frsize;
}

std::string Megabytes(std::uintmax_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MB", double(bytes) / megabyte);
  return text;
}

// Refuses at once a song whose WAV would not fit: from its claimed length while that is within the
// limit (a claim beyond it may be false: the samples decide), and for any song while it is written.
void CheckSpace(const fs::path& folder, std::int64_t frames, const std::string& name) {
  const std::uintmax_t needed = WavFileWriter::header_size + std::uintmax_t(frames) * WavFileWriter::bytes_per_frame;
  const std::uintmax_t free = FreeBytes(folder);
  if (free >= needed + Converter::reserve_bytes) return;
  throw ConvertFailure{Converter::not_enough_space, name + ": the WAV needs " + Megabytes(needed) + " and " +
                                                        Megabytes(Converter::reserve_bytes) + " kept free, " +
                                                        Megabytes(free) + " free in " + folder.string()};
}

// Makes the folder, empties it and tries a write in it; why it cannot be used (also: too full), or
// nothing.
std::string PrepareFolder(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (!error) {
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
      fs::remove_all(entry->path(), error);
  }
  if (!error) {
    std::string probe = (folder / "probe-XXXXXX").string();
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) {
      error.assign(errno, std::generic_category());
    } else {
      ::close(fd);
      ::unlink(probe.c_str());
    }
  }
  if (error) return "Cannot prepare the folder " + folder.string() + " for converted songs: " + error.message();
  if (FreeBytes(folder) < Converter::reserve_bytes)
    return "The folder " + folder.string() + " for converted songs has less than " +
           Megabytes(Converter::reserve_bytes) + " free";
  return "";
}

std::string MakeTemporaryFolder() {
  std::error_code error;
  std::string pattern = (fs::temp_directory_path(error) / "vexlo-converted-XXXXXX").string();
  if (error || !::mkdtemp(pattern.data())) return {};
  return pattern;
}

}  // namespace

fs::path Converter::DefaultFolder() { return DataFolders::PrivateData() / "converted"; }

Converter::Converter(fs::path folder) : folder(std::move(folder)) {}

Converter::~Converter() {
  {
    std::lock_guard lock(mutex);
    stopping = true;
    for (const auto& job : queue) job->Fail("The converter shut down.");
    queue.clear();
    if (current) current->Cancel();
  }
  wake.notify_all();
  if (worker.joinable()) worker.join();
  if (temporaryFolder) {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
}

void Converter::Load() {
  if (loadTried) return;
  loadTried = true;
  if (const std::string error = PrepareFolder(folder); !error.empty()) {
    const std::string temporary = MakeTemporaryFolder();
    if (temporary.empty()) {
      Log::Error(error + "; no temporary folder can take its place either.");
      return;
    }
    Log::Warning(error + "; converting into " + temporary + " instead.");
    folder = temporary;
    temporaryFolder = true;
  }
  try {
    worker = std::thread([this] { Work(); });
  } catch (const std::system_error& error) {
    Log::Error(std::string("The converter cannot start its thread: ") + error.what());
    return;
  }
  loaded = true;
}

bool Converter::IsLoaded() {
  if (!loaded) return false;
  if (!decoderReady) {
    decoderReady = AudioDecoder::Prepare();
    if (!*decoderReady) Log::Error("The converter cannot load: FFmpeg lacks a decoder of a format the game takes.");
  }
  return *decoderReady;
}

std::unique_ptr<ConvertResult> Converter::ConvertToWav(const std::string& path) {
  // Files are named by the converter alone, never after the song.
  auto job = std::make_shared<ConvertJob>(path, (folder / (std::to_string(++jobCount) + ".wav")).string());
  if (!IsLoaded()) {
    job->Fail("The converter is not loaded.");
  } else {
    std::lock_guard lock(mutex);
    queue.push_back(job);
  }
  wake.notify_one();
  return std::make_unique<ConvertResult>(std::move(job));
}

void Converter::Work() {
  std::unique_lock lock(mutex);
  for (;;) {
    wake.wait(lock, [this] { return stopping || !queue.empty(); });
    if (stopping) return;
    current = std::move(queue.front());
    queue.pop_front();
    lock.unlock();
    Convert(*current);
    lock.lock();
    current.reset();
  }
}

void Converter::Convert(ConvertJob& job) {
  if (job.IsCancelled()) return job.Fail("The conversion was cancelled.");
  const fs::path target = job.Target();
  const std::string name = fs::path(job.Source()).filename().string();
  try {
    AudioDecoder decoder(job.Source(), max_song_frames);
    const std::int64_t expected = decoder.ExpectedFrames();
    CheckSpace(target.parent_path(), expected >= 0 && expected <= max_song_frames ? expected : 0, name);
    WavFileWriter writer(target.string());
    std::vector<std::int16_t> block(block_frames * AudioDecoder::channel_count);
    job.SetProgress(expected > 0 ? 0.0f : -1.0f);
    for (int blocks = 1; const std::size_t frames = decoder.Read(block); ++blocks) {
      if (job.IsCancelled()) return job.Fail("The conversion was cancelled.");
      if (blocks % blocks_per_space_check == 0) CheckSpace(target.parent_path(), block_frames, name);
      writer.Write(std::span(block).first(frames * AudioDecoder::channel_count));
      // Container lengths are estimates: the progress stays below 1 until the file is complete.
      if (expected > 0) job.SetProgress(std::min(0.99f, float(decoder.DeliveredFrames()) / float(expected)));
    }
    job.Complete(writer);
  } catch (const DecodeError& error) {
    return job.Fail(error.Reason() + ": " + error.what());
  } catch (const ConvertFailure& failure) {
    return job.Fail(failure.reason + ": " + failure.details);
  } catch (const fs::filesystem_error& error) {
    const int code = error.code().value();
    return job.Fail(std::string(code == ENOSPC || code == EDQUOT ? not_enough_space : cannot_write) + ": " + name +
                    ": " + error.what());
  } catch (const std::exception& error) {
    return job.Fail(std::string(cannot_write) + ": " + name + ": " + error.what());
  }
}

}  // namespace Engine::Plugin
