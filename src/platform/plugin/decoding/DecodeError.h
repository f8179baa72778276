#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace Engine::Plugin {

// A song that cannot be decoded: the message names the file and says why, in FFmpeg's words where it
// has them; the reason says it in a few words a player understands ("not an audio file").
class DecodeError : public std::runtime_error {
 public:
  static constexpr const char* not_audio = "not an audio file";
  static constexpr const char* unsupported = "unsupported audio format";
  static constexpr const char* unreadable = "cannot read the file";
  static constexpr const char* damaged = "damaged audio";

  DecodeError(std::string reason, const std::string& message)
      : std::runtime_error(message), reason(std::move(reason)) {}

  const std::string& Reason() const { return reason; }

 private:
  std::string reason;
};

}  // namespace Engine::Plugin
