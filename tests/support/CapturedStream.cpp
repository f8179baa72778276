/*
 * Collects stdio output in a buffer that open_memstream allocates and grows; `buffer` and `size`
 * are only current after a flush or close.
 */
#include "support/CapturedStream.h"

#include <cstdlib>
#include <stdexcept>

namespace VexloTest {

CapturedStream::CapturedStream() : stream(::open_memstream(&buffer, &size)) {
  if (!stream) throw std::runtime_error("cannot open a memory stream");
}

CapturedStream::~CapturedStream() {
  std::fclose(stream);
  // The buffer is the caller's to free, but only once the stream is closed.
  std::free(buffer);
}

std::string CapturedStream::Text() const {
  std::fflush(stream);
  return std::string(buffer, size);
}

}  // namespace VexloTest
