#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "level/wav/WavSource.h"

namespace Pelk::Vexlo {

// The bytes of a file. Mapped into memory where the system allows, so a block is handed out without
// a copy and the analysis touches only the samples it decodes; else, or when asked, read block by
// block into a buffer of its own. Either way the same bytes, to the end the file had when opened
// (when mapped) or has when read. The mapping is a window of the file that slides along, so memory
// stays the same whatever the file's length. A mapped file that another program cuts short while it
// is read ends the process (the access faults): map only where that is acceptable.
class WavFileSource : public WavSource {
 public:
  enum class Access { mapped, read };

  // Throws WavFileError naming the file and the cause when it cannot be opened.
  explicit WavFileSource(const std::string& path, Access access = Access::mapped);
  ~WavFileSource() override;
  WavFileSource(const WavFileSource&) = delete;
  WavFileSource& operator=(const WavFileSource&) = delete;

  std::span<const std::uint8_t> Next(std::size_t count) override;
  bool Failed() const override { return failed; }

  // True while the bytes come from a mapping.
  bool IsMapped() const { return mapped; }

 private:
  std::span<const std::uint8_t> Read(std::size_t count);
  // Maps the window that holds the bytes from `position` on, `count` of them at least; false when
  // the system refuses (the source then reads from `position` on).
  bool MapWindow(std::size_t count);
  void Unmap();

  int fd = -1;
  bool failed = false;
  bool mapped = false;
  std::size_t size = 0;
  std::size_t position = 0;
  const std::uint8_t* window = nullptr;
  std::size_t windowStart = 0;
  std::size_t windowLength = 0;
  std::vector<std::uint8_t> buffer;
};

}  // namespace Pelk::Vexlo
