/*
 * Pins down the content key and the URI built from it. A key is the byte count in hex, a dash and
 * 16 hex digits that depend on the content, and it must be the same from memory as from a file. A
 * URI holds the escaped path and then the key, so tests compare its last segment with OfFile and
 * read the path back with PathOf.
 */
#include "platform/plugin/convert/ContentKey.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "SongFixture.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Engine::Plugin::ContentKey;

// The span only views the text, which must outlive it.
std::span<const std::byte> Bytes(std::string_view text) { return std::as_bytes(std::span(text.data(), text.size())); }

// Without a slash, rfind gives npos, and adding 1 wraps to 0, so the whole string comes back.
std::string LastSegment(const std::string& uri) { return uri.substr(uri.rfind('/') + 1); }

// Level caches are named by these keys: if one changes, every cache made before is lost.
TEST(ContentKey, KeysOfFixedBytesNeverChange) {
  EXPECT_EQ(ContentKey::OfBytes({}), "0-2d06800538d394c2");
  EXPECT_EQ(ContentKey::OfBytes(Bytes("Vexlo")), "5-107e32c68943434d");
  // The text has 46 bytes, hence 2e.
  EXPECT_EQ(ContentKey::OfBytes(Bytes("The same song, read twice, gives the same key.")), "2e-e6fe88492b403854");
}

TEST(ContentKey, SameBytesGiveTheSameKeyWhereverTheyLie) {
  VexloTest::TempDir dir;
  // Larger than one read block, with an odd tail, so the key covers every block of the file.
  std::vector<std::uint8_t> song(600 * 1024 + 7);
  for (std::size_t i = 0; i < song.size(); ++i) song[i] = static_cast<std::uint8_t>(i * 2654435761u >> 13);
  fs::create_directories(dir.Path() / "a");
  fs::create_directories(dir.Path() / "b");
  VexloTest::WriteFileBytes(dir.File("a/song.mp3"), song);
  VexloTest::WriteFileBytes(dir.File("b/copy.ogg"), song);
  const std::string key = ContentKey::OfFile(dir.File("a/song.mp3"));
  EXPECT_EQ(key, ContentKey::OfBytes(std::as_bytes(std::span(song))));
  // One flipped bit keeps the length, so only the part after the dash can tell the files apart.
  song[song.size() / 2] ^= 1;
  VexloTest::WriteFileBytes(dir.File("b/changed.mp3"), song);

  EXPECT_EQ(LastSegment(ContentKey::UriOf(dir.File("a/song.mp3"))), key);
  EXPECT_EQ(LastSegment(ContentKey::UriOf(dir.File("b/copy.ogg"))), key);
  EXPECT_NE(ContentKey::OfFile(dir.File("b/changed.mp3")), key);
  // 600 * 1024 + 7 is 614407, or 96007 in hex.
  EXPECT_EQ(key.substr(0, key.find('-')), "96007");
  EXPECT_THROW(ContentKey::OfFile(dir.File("missing.mp3")), fs::filesystem_error);
}

TEST(ContentKey, TheUriKeepsThePathAsOneSegmentThatReadsBack) {
  VexloTest::TempDir dir;
  for (const std::string name : {"plain.mp3", "with space & 100%.ogg", "a/b?c#d.flac", "Café ☕.m4a", "-~_."}) {
    SCOPED_TRACE(name);
    const std::string path = dir.File(name);
    // One name contains a slash, so its file lies in a subfolder that has to exist before writing.
    fs::create_directories(fs::path(path).parent_path());
    VexloTest::WriteFileBytes(path, {1, 2, 3});
    const std::string uri = ContentKey::UriOf(path);
    ASSERT_TRUE(uri.starts_with("content://vexlo/"));
    const std::string segments = uri.substr(std::string("content://vexlo/").size());
    // Equal positions mean no second slash, so those within the path must have been escaped.
    EXPECT_EQ(segments.find('/'), segments.rfind('/')) << uri;
    EXPECT_EQ(LastSegment(uri), ContentKey::OfFile(path));
    EXPECT_EQ(ContentKey::PathOf(uri), path);
  }
  // Refused in turn: another authority, an escape with one hex digit, a raw space, a missing key
  // segment and another scheme. Each gives nullopt, not an exception.
  for (const char* other : {"content://other/x/1-2", "content://vexlo/%2/1-2", "content://vexlo/a b/1-2",
                            "content://vexlo/%2Fa", "file:///song.mp3"})
    EXPECT_EQ(ContentKey::PathOf(other), std::nullopt) << other;
}

}  // namespace
