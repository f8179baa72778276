#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace Pelk::Vexlo {

// Where the bytes of a WAV come from, header first, in the order of the file: a file, or a stream
// made while it is read. The WAV reader and the level builder read through it.
class WavSource {
 public:
  virtual ~WavSource() = default;

  // The next `count` bytes, fewer only where the source ends; empty at the end. The view stays valid
  // until the next call. A read error ends the source early (see Failed).
  virtual std::span<const std::uint8_t> Next(std::size_t count) = 0;

  // True once a read error has ended the source.
  virtual bool Failed() const = 0;

  // Whether ReadAt works: a file does, a stream does not.
  virtual bool ReadsAnywhere() const { return false; }
  // Fills `into` with the bytes from `offset` (counted from the source's first byte), fewer only
  // where the source ends, and returns how many; Next's position stays. Any number of threads may
  // call it at once. A read error sets Failed and gives what was read before it.
  virtual std::size_t ReadAt(std::uint64_t offset, std::span<std::uint8_t> into);
};

}  // namespace Pelk::Vexlo
