/*
 * Formats numbers with std::to_chars, independent of the locale.
 */
#include "platform/core/io/NumberText.h"

#include <charconv>
#include <system_error>

namespace Engine {
namespace {

template <typename T>
std::string ShortestText(T value) {
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

}  // namespace

// Kept apart from double: 0.1f gives "0.1", but widened first it would give "0.10000000149011612".
std::string NumberText(float value) { return ShortestText(value); }
std::string NumberText(double value) { return ShortestText(value); }

}  // namespace Engine
