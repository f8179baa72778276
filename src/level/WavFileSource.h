#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "level/WavSource.h"

namespace Pelk::Vexlo {

// The bytes of a file, read block by block into a buffer of its own.
class WavFileSource : public WavSource {
 public:
  // Throws WavFileError naming the file and the cause when it cannot be opened.
  explicit WavFileSource(const std::string& path);
  ~WavFileSource() override;
  WavFileSource(const WavFileSource&) = delete;
  WavFileSource& operator=(const WavFileSource&) = delete;

  std::span<const std::uint8_t> Next(std::size_t count) override;
  bool Failed() const override { return failed; }

 private:
  int fd = -1;
  bool failed = false;
  std::vector<std::uint8_t> buffer;
};

}  // namespace Pelk::Vexlo
