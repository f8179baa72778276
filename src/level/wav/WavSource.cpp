/*
 * Gives sources that read only in order a ReadAt that throws.
 */
#include "level/wav/WavSource.h"

#include <stdexcept>

namespace Pelk::Vexlo {

std::size_t WavSource::ReadAt(std::uint64_t, std::span<std::uint8_t>) {
  throw std::logic_error("this WAV source reads only in order");
}

}  // namespace Pelk::Vexlo
