/*
 * Writes samples to a part file behind a provisional header, then rewrites the header with the
 * final sizes and renames the file to its target. An open `file` means that writing may go on, and
 * a non-empty `part` means that there is a file to remove. Errors pass through Fail, which cleans
 * up before it throws, so a failed writer takes no further samples.
 */
#include "platform/plugin/convert/WavFileWriter.h"

#include <array>
#include <bit>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

namespace Engine::Plugin {
namespace {

static_assert(std::endian::native == std::endian::little, "samples are written in memory order");

// Stores the lowest byte first, as WAV requires: 44,100 (0xAC44) in four bytes becomes 44 AC 00
// 00.
void Put(std::array<std::uint8_t, WavFileWriter::header_size>& header, int at, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) header[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::array<std::uint8_t, WavFileWriter::header_size> Header(std::int64_t frames) {
  const auto dataBytes = static_cast<std::uint32_t>(frames * WavFileWriter::bytes_per_frame);
  std::array<std::uint8_t, WavFileWriter::header_size> header{
      'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 0,   0,   0, 0, 0, 0,
      0,   0,   0,   0,   0, 0, 0, 0, 0,   0,   0,   0,   0,   0,   'd', 'a', 't', 'a', 0, 0, 0, 0};
  // The RIFF size leaves out the first 8 bytes, so one second of sound, 176,400 data bytes, gives
  // 176,436.
  Put(header, 4, 36 + dataBytes, 4);
  Put(header, 16, 16, 4);
  Put(header, 20, 1, 2);  // PCM
  Put(header, 22, WavFileWriter::channel_count, 2);
  Put(header, 24, WavFileWriter::sample_rate, 4);
  Put(header, 28, WavFileWriter::sample_rate * WavFileWriter::bytes_per_frame, 4);
  Put(header, 32, WavFileWriter::bytes_per_frame, 2);
  Put(header, 34, 16, 2);
  Put(header, 40, dataBytes, 4);
  return header;
}

}  // namespace

WavFileWriter::WavFileWriter(std::string path) : target(std::move(path)), part(target + ".part") {
  // "x": never write into a file that is already there.
  file.reset(std::fopen(part.c_str(), "wbx"));
  if (!file) {
    const int error = errno;
    // The name may belong to a file that was already there; clearing it keeps Abandon from
    // deleting that file. The error is saved first, since later calls may change errno.
    part.clear();
    Fail("cannot create file", error);
  }
  const auto header = Header(0);
  if (std::fwrite(header.data(), 1, header.size(), file.get()) != header.size()) Fail("cannot write file", errno);
}

WavFileWriter::~WavFileWriter() { Abandon(); }

void WavFileWriter::Write(std::span<const std::int16_t> samples) {
  if (!file) Fail("file written after it was put in place", EBADF);
  const auto added = static_cast<std::int64_t>(samples.size() / channel_count);
  if (frames + added > max_frames) Fail("too long for a WAV file", EFBIG);
  if (!samples.empty() &&
      std::fwrite(samples.data(), sizeof(std::int16_t), samples.size(), file.get()) != samples.size())
    Fail("cannot write file", errno);
  frames += added;
}

// Closing flushes buffered samples, so a full disk may show up only then; its result is therefore
// checked before the rename. The pointer is released first because a stream must not be closed
// twice, even when closing fails.
void WavFileWriter::Commit() {
  if (!file) Fail("file put in place twice", EBADF);
  const auto header = Header(frames);
  if (std::fseek(file.get(), 0, SEEK_SET) != 0 ||
      std::fwrite(header.data(), 1, header.size(), file.get()) != header.size())
    Fail("cannot write file", errno);
  // No sync to the disk: a part file left by a crash is swept with the rest of the folder at the next
  // start, and readers of this process see the renamed file whole.
  if (std::fclose(file.release()) != 0) Fail("cannot write file", errno);
  if (std::rename(part.c_str(), target.c_str()) != 0) Fail("cannot put file in place", errno);
  part.clear();
}

void WavFileWriter::Fail(const char* what, int error) {
  Abandon();
  throw std::filesystem::filesystem_error(what, target, std::error_code(error, std::generic_category()));
}

// Does nothing when repeated or after a successful Commit, so the destructor can call it
// unconditionally. Fail needs it too, as a constructor that throws runs no destructor.
void WavFileWriter::Abandon() {
  file.reset();
  if (!part.empty()) {
    std::remove(part.c_str());
    part.clear();
  }
}

}  // namespace Engine::Plugin
