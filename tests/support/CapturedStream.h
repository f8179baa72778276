#pragma once

#include <cstdio>
#include <string>

namespace VexloTest {

// A stdio stream that writes into memory, for code that prints to a FILE*.
class CapturedStream {
 public:
  CapturedStream();
  ~CapturedStream();
  CapturedStream(const CapturedStream&) = delete;
  CapturedStream& operator=(const CapturedStream&) = delete;

  std::FILE* Get() const { return stream; }
  // Everything written so far.
  std::string Text() const;

 private:
  char* buffer = nullptr;
  std::size_t size = 0;
  std::FILE* stream = nullptr;
};

}  // namespace VexloTest
