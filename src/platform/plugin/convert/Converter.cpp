#include "platform/plugin/convert/Converter.h"

#include <algorithm>
#include <span>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/core/io/DataFolders.h"
#include "platform/core/io/Log.h"
#include "platform/plugin/convert/AudioDecoder.h"
#include "platform/plugin/convert/ConvertJob.h"
#include "platform/plugin/convert/ConvertResult.h"

namespace Engine::Plugin {
namespace {

namespace fs = std::filesystem;

// Frames decoded and written at a time: large enough to keep the loop cheap, small enough that a
// cancellation is seen within a few milliseconds.
constexpr std::size_t block_frames = 16384;

std::string EmptyFolder(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
    fs::remove_all(entry->path(), error);
  return error ? "Cannot prepare the folder " + folder.string() + " for converted songs: " + error.message() : "";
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
}

void Converter::Load() {
  if (loadTried) return;
  loadTried = true;
  if (const std::string error = EmptyFolder(folder); !error.empty()) {
    Log::Error(error);
    return;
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
  try {
    AudioDecoder decoder(job.Source(), max_song_frames);
    WavFileWriter writer(job.Target());
    std::vector<std::int16_t> block(block_frames * AudioDecoder::channel_count);
    const std::int64_t expected = decoder.ExpectedFrames();
    job.SetProgress(expected > 0 ? 0.0f : -1.0f);
    while (const std::size_t frames = decoder.Read(block)) {
      if (job.IsCancelled()) return job.Fail("The conversion was cancelled.");
      writer.Write(std::span(block).first(frames * AudioDecoder::channel_count));
      // Container lengths are estimates: the progress stays below 1 until the file is complete.
      if (expected > 0) job.SetProgress(std::min(0.99f, float(decoder.DeliveredFrames()) / float(expected)));
    }
    writer.Commit();
  } catch (const std::exception& error) {
    return job.Fail(error.what());
  }
  if (!job.Succeed()) {
    std::error_code ignored;
    fs::remove(job.Target(), ignored);
  }
}

}  // namespace Engine::Plugin
