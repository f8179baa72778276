/*
 * Exercises IoUtil on real files in a temporary folder: making folders, decoding text by its byte
 * order mark and replacing a file whole. The decoding cases plant their bytes with WriteBytes,
 * which keeps reading apart from IoUtil's own writing. Failed writes must throw
 * fs::filesystem_error and leave what was there before, with no stray file beside it.
 */
#include "framework/data/IoUtil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/FailingWrites.h"
#include "support/TempDir.h"

namespace PelkGame::IO {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// The temporary stream closes at the end of the statement, so the bytes can be read back straight
// away.
void WriteBytes(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

TEST(IoUtil, MakeDirCreatesEveryMissingAncestor) {
  VexloTest::TempDir temp;
  const fs::path leaf = temp.Path() / "grand" / "parent" / "leaf";
  IoUtil::MakeDir(leaf.string());
  EXPECT_TRUE(fs::is_directory(leaf));
  // A folder that already exists is no error.
  EXPECT_NO_THROW(IoUtil::MakeDir(leaf.string()));
}

TEST(IoUtil, MakeDirForFileCreatesTheFolderAndReturnsThePath) {
  VexloTest::TempDir temp;
  const std::string file = (temp.Path() / "a" / "b" / "settings").string();
  EXPECT_EQ(IoUtil::MakeDirForFile(file), file);
  EXPECT_TRUE(fs::is_directory(temp.Path() / "a" / "b"));
  EXPECT_FALSE(fs::exists(file));
  // A bare file name has no parent folder to create and must come back unchanged.
  EXPECT_EQ(IoUtil::MakeDirForFile("settings"), "settings");
  IoUtil::CreateParentDir((temp.Path() / "c" / "settings").string());
  EXPECT_TRUE(fs::is_directory(temp.Path() / "c"));
}

TEST(IoUtil, ReadAllTextDecodesByTheByteOrderMark) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string text;
  };
  const std::string grin = "\xF0\x9F\x98\x80";  // U+1F600, a surrogate pair in UTF-16
  const std::string bad = "\xEF\xBF\xBD";       // U+FFFD
  // The s suffix keeps the zero bytes, at which a plain literal would be cut. U+1F600 less 0x10000
  // is 0xF600: its upper ten bits, 0x3D, give D83D and its lower ten, 0x200, give DE00, stored
  // little-endian as 3D D8 00 DE. The UTF-32 little-endian mark begins with the UTF-16 one, so the
  // longer mark has to be tried first.
  const std::vector<Case> cases = {
      {"plain UTF-8", "{\"k\":\"h\xC3\xA9\"}", "{\"k\":\"h\xC3\xA9\"}"},
      {"UTF-8 mark", "\xEF\xBB\xBF{}", "{}"},
      {"UTF-16 little-endian",
       "\xFF\xFE{\0\xE9\0"s
       "\x3D\xD8\x00\xDE"s
       "}\0"s,
       "{\xC3\xA9" + grin + "}"},
      {"UTF-16 big-endian", "\xFE\xFF\0{\0\xE9\xD8\x3D\xDE\x00\0}"s, "{\xC3\xA9" + grin + "}"},
      {"UTF-32 little-endian", "\xFF\xFE\0\0{\0\0\0\x00\xF6\x01\0"s, "{" + grin},
      {"UTF-32 big-endian", "\0\0\xFE\xFF\0\0\0{\0\x01\xF6\x00"s, "{" + grin},
      {"invalid UTF-8 byte", "a\xE9z", "a" + bad + "z"},
      {"truncated UTF-8 sequence", "a\xE2\x82", "a" + bad},
      {"overlong UTF-8", "\xC0\xAF", bad},
      {"lone UTF-16 surrogate and odd last byte", "\xFF\xFE\x3D\xD8x\0y"s, bad + "x" + bad},
      {"empty file", "", ""},
  };
  VexloTest::TempDir temp;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = temp.File("text");
    WriteBytes(path, c.bytes);
    // Undecodable input is replaced, not refused. In the surrogate case FF FE is the mark, 3D D8
    // has no second half and becomes U+FFFD, 78 00 is x, and the single byte left over becomes
    // another U+FFFD.
    EXPECT_EQ(IoUtil::ReadAllText(path), c.text);
  }
}

TEST(IoUtil, ReadAllTextOfAMissingFileFails) {
  VexloTest::TempDir temp;
  EXPECT_THROW(IoUtil::ReadAllText(temp.File("missing")), fs::filesystem_error);
}

TEST(IoUtil, WriteAllTextReplacesTheFileWhole) {
  VexloTest::TempDir temp;
  const std::string path = temp.File("settings");
  IoUtil::WriteAllText(path, "a much longer first text");
  IoUtil::WriteAllText(path, "short");
  EXPECT_EQ(IoUtil::ReadAllText(path), "short");
  EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST(IoUtil, FailedWriteLeavesTheOldFile) {
  VexloTest::TempDir temp;
  const std::string path = temp.File("settings");
  IoUtil::WriteAllText(path, "old");
  {
    // Writes fail only while this object lives, hence the inner braces.
    const VexloTest::FailingWrites full;
    EXPECT_THROW(IoUtil::WriteAllText(path, "new"), fs::filesystem_error);
  }
  EXPECT_EQ(IoUtil::ReadAllText(path), "old");

  const std::string folder = temp.File("folder");
  fs::create_directory(folder);  // the rename cannot replace a folder
  EXPECT_THROW(IoUtil::WriteAllText(folder, "new"), fs::filesystem_error);
  EXPECT_TRUE(fs::is_directory(folder));
  // Counted after both failures: a temporary file left by either would make it 3.
  EXPECT_EQ(std::distance(fs::directory_iterator(temp.Path()), {}), 2) << "the settings and the folder, no more";
}

}  // namespace
}  // namespace PelkGame::IO
