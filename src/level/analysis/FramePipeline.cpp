#include "level/analysis/FramePipeline.h"

#include <algorithm>
#include <span>

#include "level/analysis/FrameAnalyser.h"
#include "level/analysis/LevelFrame.h"
#include "level/analysis/OnsetDetector.h"
#include "level/wav/WavSource.h"

namespace Pelk::Vexlo {
namespace {

constexpr int fft_length = 512;
// Beyond this many threads one song's reads no longer get faster.
constexpr int most_threads = 8;
// A batch is a thread's unit of work: a few hundred kilobytes of blocks, at least one.
constexpr std::size_t batch_bytes = 512 * 1024;
constexpr std::size_t most_batch_frames = 16;
// Batches analysed ahead of the reader, per thread: only their figures are kept (a few kilobytes),
// so the threads run far ahead of a reader that takes its frames a few milliseconds a frame.
constexpr std::size_t batches_per_thread = 32;
// The onset thread reads the song in pieces of this size.
constexpr std::size_t onset_chunk_bytes = 1024 * 1024;

}  // namespace

struct FramePipeline::Worker {
  Worker(std::size_t blockLength, std::size_t batchFrames)
      : analyser(blockLength / 2, fft_length), bytes(blockLength * batchFrames) {}

  FrameAnalyser analyser;
  std::vector<std::uint8_t> bytes;
};

int FramePipeline::DefaultThreads() {
  return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, most_threads);
}

FramePipeline::FramePipeline(WavSource& source, std::uint64_t dataStart, std::size_t blockLength, int sampleRate,
                             std::optional<double> spectrumAbove, OnsetDetector* onsets, int threadCount)
    : source(source),
      dataStart(dataStart),
      blockLength(blockLength),
      sampleRate(sampleRate),
      spectrumAbove(spectrumAbove),
      onsets(onsets),
      batchFrames(std::clamp<std::size_t>(batch_bytes / std::max<std::size_t>(blockLength, 1), 1, most_batch_frames)),
      anywhere(source.ReadsAnywhere()) {
  const auto count = static_cast<std::size_t>(std::max(threadCount, 1));
  batches.resize(count == 1 ? 1 : count * batches_per_thread);
  workers.reserve(count);
  for (std::size_t i = 0; i < count; ++i) workers.emplace_back(blockLength, batchFrames);
  if (count == 1) return;
  threads.reserve(count + 1);
  try {
    for (Worker& worker : workers) threads.emplace_back([this, &worker] { Work(worker); });
    if (onsets && anywhere) {
      onsetsPending = true;
      threads.emplace_back([this] { FeedOnsets(); });
    }
  } catch (...) {
    // Without all its threads the pipeline would wait for batches that no one fills.
    Stop();
    throw;
  }
}

FramePipeline::~FramePipeline() { Stop(); }

void FramePipeline::Stop() {
  {
    const std::lock_guard lock(mutex);
    stopping = true;
  }
  room.notify_all();
  turn.notify_all();
  for (std::thread& thread : threads) thread.join();
  threads.clear();
}

bool FramePipeline::ReadFailed() const { return source.Failed(); }

FramePipeline::Got FramePipeline::Next(Figures& figures, Clock::time_point until) {
  while (!finished) {
    Batch& batch = Slot(consumed);
    if (workers.size() == 1) {
      if (batch.number != consumed) Fill(workers.front(), consumed, batch);
    } else {
      std::unique_lock lock(mutex);
      readerWaits = true;
      const bool filled = ready.wait_until(lock, until, [&] { return batch.number == consumed && batch.done; });
      readerWaits = false;
      if (!filled) return Got::later;
    }
    if (nextFigure < batch.figures.size()) {
      figures = batch.figures[nextFigure++];
      return Got::frame;
    }
    if (batch.last) {
      // The onset thread's reading ends with the song too.
      std::unique_lock lock(mutex);
      if (!ready.wait_until(lock, until, [&] { return !onsetsPending; })) return Got::later;
      lock.unlock();
      finished = true;
      if (batch.error) std::rethrow_exception(batch.error);
      break;
    }
    bool wake = false;
    {
      const std::lock_guard lock(mutex);
      batch.done = false;
      ++consumed;
      nextFigure = 0;
      wake = workersWaiting > 0;
    }
    // One batch's room: one thread to fill it.
    if (wake) room.notify_one();
  }
  return Got::end;
}

void FramePipeline::Work(Worker& worker) {
  for (;;) {
    std::int64_t number = 0;
    {
      std::unique_lock lock(mutex);
      ++workersWaiting;
      room.wait(lock,
                [&] { return stopping || ended || nextToFill < consumed + static_cast<std::int64_t>(batches.size()); });
      --workersWaiting;
      if (stopping || ended) return;
      number = nextToFill++;
    }
    Batch& batch = Slot(number);
    Fill(worker, number, batch);
    bool wake = false;
    {
      const std::lock_guard lock(mutex);
      batch.done = true;
      if (batch.last) ended = true;
      wake = readerWaits && number == consumed;
    }
    if (wake) ready.notify_one();
    // Those waiting for room learn that none is left to fill.
    if (batch.last) room.notify_all();
  }
}

void FramePipeline::Fill(Worker& worker, std::int64_t number, Batch& batch) {
  batch.figures.clear();
  batch.error = nullptr;
  std::vector<std::uint8_t>& bytes = worker.bytes;
  const std::size_t got = Read(bytes, number, batch.error);
  // Without an onset thread the onsets take the song's own bytes (without the padding) here, in
  // order: at once when this is the only thread.
  if (onsets && anywhere && workers.size() == 1) onsets->Feed(std::span<const std::uint8_t>(bytes).first(got));
  const std::size_t frames = (got + blockLength - 1) / blockLength;
  // The rest of a short last block is silence (the onsets take only the song's bytes).
  std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(got),
            bytes.begin() + static_cast<std::ptrdiff_t>(frames * blockLength), std::uint8_t{0});
  for (std::size_t i = 0; i < frames; ++i) {
    Figures figures;
    const std::span<const std::uint8_t> block(bytes.data() + i * blockLength, blockLength);
    if (spectrumAbove) {
      figures.peakDB = worker.analyser.PeakLevel(block);
      if (figures.peakDB > *spectrumAbove) {
        const LevelFrame& frame = worker.analyser.Spectrum(
            static_cast<int>(number * static_cast<std::int64_t>(batchFrames)) + static_cast<int>(i));
        figures.hasSpectrum = true;
        figures.spectralPeak = frame.getMaxDB();
        figures.spectralMean = frame.getAvarageDB();
        figures.peakHz = frame.getMaxAmptitudeHZ(sampleRate);
      }
    }
    batch.figures.push_back(figures);
  }
  batch.last = batch.error || got < batchFrames * blockLength;
  batch.number = number;
}

void FramePipeline::FeedOnsets() {
  std::vector<std::uint8_t> chunk(onset_chunk_bytes);
  for (std::uint64_t offset = dataStart;;) {
    {
      const std::lock_guard lock(mutex);
      if (stopping) break;
    }
    std::size_t got = 0;
    try {
      got = source.ReadAt(offset, std::span(chunk));
    } catch (...) {
      // The frames' threads meet the same failure and report it.
    }
    onsets->Feed(std::span<const std::uint8_t>(chunk).first(got));
    offset += got;
    if (got < chunk.size()) break;
  }
  {
    const std::lock_guard lock(mutex);
    onsetsPending = false;
  }
  ready.notify_all();
}

std::size_t FramePipeline::Read(std::vector<std::uint8_t>& bytes, std::int64_t number, std::exception_ptr& error) {
  const std::size_t wanted = batchFrames * blockLength;
  std::size_t got = 0;
  if (anywhere) {
    try {
      got = source.ReadAt(dataStart + static_cast<std::uint64_t>(number) * wanted, std::span(bytes));
    } catch (...) {
      error = std::current_exception();
    }
    return got;
  }
  // In order: each batch waits for the one before it to be read.
  std::unique_lock lock(mutex);
  turn.wait(lock, [&] { return stopping || reading == number; });
  const bool skip = stopping;
  lock.unlock();
  try {
    for (std::span<const std::uint8_t> block; !skip && got < wanted && !(block = source.Next(blockLength)).empty();) {
      std::copy(block.begin(), block.end(), bytes.begin() + static_cast<std::ptrdiff_t>(got));
      got += block.size();
      if (block.size() < blockLength) break;
    }
  } catch (...) {
    // The blocks read before the failure are analysed; the failure surfaces after them.
    error = std::current_exception();
  }
  // Still this batch's turn: the onsets take the bytes in the order they were read.
  if (onsets && !skip) onsets->Feed(std::span<const std::uint8_t>(bytes).first(got));
  lock.lock();
  ++reading;
  lock.unlock();
  turn.notify_all();
  return got;
}

}  // namespace Pelk::Vexlo
