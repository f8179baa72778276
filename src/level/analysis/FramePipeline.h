#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <mutex>
#include <optional>
#include <span>
#include <thread>
#include <vector>

namespace Pelk::Vexlo {

class OnsetDetector;
class WavSource;

// Runs the frame analysis (FrameAnalyser) over every block of a song on several threads and hands
// the figures out in frame order, so whatever reads them sees what one thread would have given.
// The threads read their blocks themselves: all at once where the source reads anywhere (a file),
// else one after another in frame order; either way reading overlaps the float work. A bounded
// number of blocks is read ahead of the reader, so memory does not grow with the song. An onset
// detector, when given, is fed every byte of the song in order: by a thread of its own that reads
// the file through where the source reads anywhere, else by each thread as it reads in its turn.
class FramePipeline {
 public:
  using Clock = std::chrono::steady_clock;

  // The figures of one block of 1/8 s; the spectrum's only where the peak level is above the
  // threshold given (below it the beat test needs none).
  struct Figures {
    double peakDB = 0.0;
    bool hasSpectrum = false;
    double spectralPeak = 0.0;
    double spectralMean = 0.0;
    double peakHz = 0.0;
  };
  enum class Got { frame, later, end };

  // As many threads as the machine has cores, but no more than helps one song.
  static int DefaultThreads();

  // Blocks of `blockLength` bytes (a short last one filled with silence) from `dataStart` of
  // `source`, which Next has read up to there. Without `spectrumAbove` the frames are only counted
  // (their figures stay 0); `onsets`, when given, must outlive the pipeline. With `threads` 1
  // everything runs on the caller's thread, in Next.
  FramePipeline(WavSource& source, std::uint64_t dataStart, std::size_t blockLength, int sampleRate,
                std::optional<double> spectrumAbove, OnsetDetector* onsets, int threads);
  // Stops the threads; blocks being read are finished first.
  ~FramePipeline();
  FramePipeline(const FramePipeline&) = delete;
  FramePipeline& operator=(const FramePipeline&) = delete;

  // The next frame's figures; `later` when they are not ready by `until`; `end` after the last
  // frame. A failure the source threw surfaces here, after the frames read before it.
  Got Next(Figures& figures, Clock::time_point until = Clock::time_point::max());

  // Whether the source ended on a read error; known once Next gave `end`.
  bool ReadFailed() const;

 private:
  struct Batch {
    std::int64_t number = -1;
    bool done = false;
    // The source ended within this batch.
    bool last = false;
    std::exception_ptr error;
    std::vector<Figures> figures;
  };
  struct Worker;

  void Stop();
  // The onset thread: the song's bytes from dataStart to the source's end, in order.
  void FeedOnsets();
  void Work(Worker& worker);
  // Reads and analyses batch `number` into `batch`.
  void Fill(Worker& worker, std::int64_t number, Batch& batch);
  // Reads the batch's bytes into `bytes` and returns how many; a failure the source throws goes to
  // `error`, after the whole blocks read before it.
  std::size_t Read(std::vector<std::uint8_t>& bytes, std::int64_t number, std::exception_ptr& error);
  Batch& Slot(std::int64_t number) { return batches[static_cast<std::size_t>(number) % batches.size()]; }

  WavSource& source;
  const std::uint64_t dataStart;
  const std::size_t blockLength;
  const int sampleRate;
  const std::optional<double> spectrumAbove;
  OnsetDetector* const onsets;
  const std::size_t batchFrames;
  const bool anywhere;

  mutable std::mutex mutex;
  std::condition_variable ready;  // a batch was filled
  std::condition_variable room;   // a batch was consumed, or the pipeline stops
  std::condition_variable turn;   // in-order sources: the next batch may read
  std::vector<Batch> batches;
  std::vector<Worker> workers;
  std::vector<std::thread> threads;
  std::int64_t nextToFill = 0;
  std::int64_t reading = 0;  // in-order sources: the batch whose turn it is to read
  std::int64_t consumed = 0;
  bool readerWaits = false;
  bool onsetsPending = false;  // the onset thread is still reading
  int workersWaiting = 0;
  bool ended = false;  // a batch found the source's end: none after it is filled
  bool stopping = false;

  // The reader's place, on the reader's thread only.
  std::size_t nextFigure = 0;
  bool finished = false;
};

}  // namespace Pelk::Vexlo
