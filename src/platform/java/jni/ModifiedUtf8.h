#pragma once

#include <string>
#include <string_view>

namespace Engine::Java {

// Java's modified UTF-8, the text of JNI's NewStringUTF and GetStringUTFRegion: UTF-8, except that
// U+0000 takes two bytes (C0 80) and a character beyond U+FFFF is written as its two UTF-16
// surrogates, three bytes each. The game's text is plain UTF-8.
class ModifiedUtf8 {
 public:
  // True when the text reads the same either way: ASCII without U+0000, as most names and paths are.
  static bool IsPlain(std::string_view text);
  // Throws JavaException when `text` is not well-formed UTF-8 (a Java string could not hold it).
  static std::string FromUtf8(std::string_view text);
  // A lone surrogate, which a Java string may hold but UTF-8 cannot, becomes U+FFFD; so does any
  // byte the encoding does not allow.
  static std::string ToUtf8(std::string_view modified);
};

}  // namespace Engine::Java
