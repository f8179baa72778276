#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "level/wav/WavSource.h"

namespace Pelk::Vexlo {

// The bytes of a file, read block by block into a buffer of its own (Next) or into the caller's
// (ReadAt, from any thread), to the end the file has when read. Reads are no slower here than a
// mapping, keep less memory, and a file that another program cuts short while it is read just ends
// early instead of faulting.
class WavFileSource : public WavSource {
 public:
  // Throws WavFileError naming the file and the cause when it cannot be opened.
  explicit WavFileSource(const std::string& path);
  ~WavFileSource() override;
  WavFileSource(const WavFileSource&) = delete;
  WavFileSource& operator=(const WavFileSource&) = delete;

  std::span<const std::uint8_t> Next(std::size_t count) override;
  bool Failed() const override { return failed; }
  bool ReadsAnywhere() const override { return true; }
  std::size_t ReadAt(std::uint64_t offset, std::span<std::uint8_t> into) override;

 private:
  int fd = -1;
  std::atomic<bool> failed = false;
  std::uint64_t position = 0;
  std::vector<std::uint8_t> buffer;
};

}  // namespace Pelk::Vexlo
