/*
 * Checks the conversion between standard UTF-8 and the modified form JNI strings use, in both
 * directions. One table drives FromUtf8, ToUtf8 and IsPlain over the same texts. Malformed input
 * is then treated unequally: FromUtf8 throws, while ToUtf8 puts U+FFFD in place of what it cannot
 * express.
 */
#include "platform/java/jni/ModifiedUtf8.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/java/JavaException.h"

namespace {

using Engine::Java::ModifiedUtf8;

TEST(ModifiedUtf8, DiffersFromUtf8OnlyInTheZeroCharacterAndCharactersBeyondTheBasicPlane) {
  struct Case {
    const char* name;
    std::string utf8;
    std::string modified;
  };
  // A character beyond U+FFFF becomes two surrogates of three bytes each: U+1F600 less 0x10000 is
  // 0xF600, which splits into D83D and DE00, hence ED A0 BD and ED B8 80.
  const Case cases[] = {
      {"ASCII", "Song.mp3", "Song.mp3"},
      {"two and three bytes", "é日", "é日"},
      {"U+0000", std::string("a\0b", 3), std::string("a\xC0\x80") + "b"},
      {"U+1F600", "\xF0\x9F\x98\x80", "\xED\xA0\xBD\xED\xB8\x80"},
      {"U+10FFFF, the last", "\xF4\x8F\xBF\xBF", "\xED\xAF\xBF\xED\xBF\xBF"},
      {"U+10000, the first beyond", "\xF0\x90\x80\x80", "\xED\xA0\x80\xED\xB0\x80"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ModifiedUtf8::FromUtf8(c.utf8), c.modified);
    EXPECT_EQ(ModifiedUtf8::ToUtf8(c.modified), c.utf8);
    // Plain is narrower than unchanged: the two and three byte row converts to itself, yet must
    // not count as plain.
    EXPECT_EQ(ModifiedUtf8::IsPlain(c.utf8), std::string(c.name) == "ASCII");
  }
}

TEST(ModifiedUtf8, RefusesWhatIsNotUtf8AndReplacesWhatUtf8CannotHold) {
  // In order: a stray continuation byte, a cut sequence, a wrong second byte, two overlong forms,
  // a surrogate, a value past U+10FFFF, a five-byte form, and modified UTF-8's own zero.
  for (const std::string bad : {"\x80", "\xC3", "\xC3(", "\xC1\xBF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                                "\xF8\x88\x80\x80\x80", "\xC0\x80"}) {
    SCOPED_TRACE(testing::PrintToString(bad));
    EXPECT_THROW(ModifiedUtf8::FromUtf8(bad), Engine::Java::JavaException);
  }
  // A lone high or low surrogate, a pair the wrong way round, and a four-byte form, which modified
  // UTF-8 never has.
  EXPECT_EQ(ModifiedUtf8::ToUtf8(std::string("a\xED\xA0\x80") + "b"), "a\uFFFDb");
  EXPECT_EQ(ModifiedUtf8::ToUtf8("\xED\xB0\x80\xED\xA0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD");
  // One replacement for each byte here, but one for each three-byte surrogate above.
  EXPECT_EQ(ModifiedUtf8::ToUtf8("\xF0\x9F\x98\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
