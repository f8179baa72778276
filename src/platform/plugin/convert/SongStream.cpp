/*
 * Decodes a song on a worker thread into a ring of samples that Read empties from the caller's
 * thread. One mutex guards the ring, the positions and the flags, while the decoder and its block
 * stay with the worker, so decoding runs outside the lock. Seek empties the ring and leaves a
 * target behind; the worker then opens the file afresh and decodes up to it. A generation number,
 * raised by each such seek, tells the worker to discard a block decoded for the old place.
 */
#include "platform/plugin/convert/SongStream.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <utility>

#include "platform/core/io/Log.h"
#include "platform/plugin/convert/AudioDecoder.h"

namespace Engine::Plugin {
namespace {

constexpr std::size_t channels = AudioDecoder::channel_count;
// Frames decoded at a time: a few milliseconds of work, well below what the buffer holds.
constexpr std::size_t block_frames = 4096;

static_assert(SongStream::buffered_frames >= 4 * static_cast<std::int64_t>(block_frames));

}  // namespace

SongStream::SongStream(std::string path, std::int64_t maxFrames, std::unique_ptr<AudioDecoder> opened)
    : path(std::move(path)), maxFrames(maxFrames), ring(static_cast<std::size_t>(buffered_frames) * channels) {
  // Asked before the move empties `opened`; no lock is needed, as the worker does not exist yet.
  length = opened->ExpectedFrames();
  worker = std::thread([this, decoder = std::move(opened)]() mutable { Work(std::move(decoder)); });
}

SongStream::~SongStream() {
  {
    // Set under the lock, so the worker cannot test its wait condition, miss the flag and then
    // sleep through the notification.
    const std::lock_guard lock(mutex);
    stopping = true;
  }
  wake.notify_all();
  worker.join();
}

int SongStream::Rate() const { return AudioDecoder::sample_rate; }

int SongStream::Channels() const { return AudioDecoder::channel_count; }

std::int64_t SongStream::LengthFrames() const {
  const std::lock_guard lock(mutex);
  return length;
}

std::size_t SongStream::Read(std::span<std::int16_t> samples) {
  std::size_t take = 0;
  {
    const std::lock_guard lock(mutex);
    take = std::min(samples.size() / channels * channels, count);
    // Two copies where the samples wrap: with a ring of 176,400, head 176,000 and take 1,000, 400
    // come from the end and 600 from the start, leaving head at 600.
    const std::size_t first = std::min(take, ring.size() - head);
    std::memcpy(samples.data(), ring.data() + head, first * sizeof(std::int16_t));
    std::memcpy(samples.data() + first, ring.data(), (take - first) * sizeof(std::int16_t));
    head = (head + take) % ring.size();
    count -= take;
    readFrame += static_cast<std::int64_t>(take / channels);
  }
  if (take > 0) wake.notify_one();
  return take;
}

bool SongStream::Ended() const {
  const std::lock_guard lock(mutex);
  return decodedAll && count == 0 && seekTo < 0;
}

void SongStream::Seek(std::int64_t frame) {
  {
    const std::lock_guard lock(mutex);
    frame = std::max<std::int64_t>(frame, 0);
    // Already there with no seek waiting: what is buffered stays valid, and a seek to 0 before
    // anything was read keeps the first decoder.
    if (seekTo < 0 && frame == readFrame) return;
    head = 0;
    count = 0;
    readFrame = frame;
    seekTo = frame;
    ++generation;
    decodedAll = false;
  }
  wake.notify_all();
}

void SongStream::Work(std::unique_ptr<AudioDecoder> decoder) {
  std::vector<std::int16_t> block(block_frames * channels);
  std::size_t kept = 0;  // decoded samples in `block` not yet in the ring
  bool finished = false;
  std::uint64_t mine = 0;
  for (;;) {
    std::int64_t target = -1;
    {
      std::unique_lock lock(mutex);
      // Room for a full block is awaited before decoding, so the copy below fits. Once finished,
      // the worker sleeps until a seek or the stream's end.
      wake.wait(lock, [&] { return stopping || seekTo >= 0 || (!finished && ring.size() - count >= block.size()); });
      if (stopping) return;
      if (seekTo >= 0) {
        target = std::exchange(seekTo, -1);
        mine = generation;
      } else if (kept > 0) {
        const std::size_t tail = (head + count) % ring.size();
        const std::size_t first = std::min(kept, ring.size() - tail);
        std::memcpy(ring.data() + tail, block.data(), first * sizeof(std::int16_t));
        std::memcpy(ring.data(), block.data() + first, (kept - first) * sizeof(std::int16_t));
        count += kept;
        kept = 0;
        continue;
      }
    }
    std::size_t frames = 0;
    try {
      if (target >= 0) {
        kept = 0;
        finished = false;
        decoder = OpenAt(target, block, kept);
        continue;
      }
      frames = decoder ? decoder->Read(block) : 0;
    } catch (const std::exception& error) {
      Log::Error(std::string("the song stops early: ") + error.what());
      // Without a decoder the frame count stays 0, so a failure ends the song by the same path as
      // its last block; a later seek opens a new one.
      decoder.reset();
    }
    const std::lock_guard lock(mutex);
    // A seek while this block was decoded: it belongs to the old place.
    if (generation != mine) continue;
    if (frames == 0) {
      finished = true;
      decodedAll = true;
      if (decoder) length = decoder->DeliveredFrames();
      continue;
    }
    kept = frames * channels;
  }
}

std::unique_ptr<AudioDecoder> SongStream::OpenAt(std::int64_t frame, std::vector<std::int16_t>& block,
                                                 std::size_t& kept) {
  auto decoder = std::make_unique<AudioDecoder>(path, maxFrames);
  while (decoder->DeliveredFrames() < frame) {
    {
      // A newer seek, or the end of the stream, makes this one moot.
      const std::lock_guard lock(mutex);
      if (stopping || seekTo >= 0) return decoder;
    }
    const std::int64_t before = decoder->DeliveredFrames();
    const std::size_t frames = decoder->Read(block);
    if (frames == 0) break;
    const std::int64_t after = before + static_cast<std::int64_t>(frames);
    // The block straddles the target. For frame 5,000 and a block covering 4,096 to 8,192, 904
    // frames (1,808 samples) are skipped and 6,384 samples move to the front for Work to put in
    // the ring.
    if (after > frame) {
      const auto skip = static_cast<std::size_t>(frame - before) * channels;
      kept = frames * channels - skip;
      std::memmove(block.data(), block.data() + skip, kept * sizeof(std::int16_t));
    }
  }
  return decoder;
}

}  // namespace Engine::Plugin
