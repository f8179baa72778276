/*
 * Checks that a file written through FileReplacement shows its new content only after Commit, and
 * that a dropped or failed replacement leaves the target as it was. Replace runs the whole
 * sequence of open, write and commit, and Read fetches the bytes on disk for comparison.
 */
#include "platform/core/io/FileReplacement.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/TempDir.h"

namespace {

std::string Read(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void Replace(const std::string& path, const std::string& text) {
  Engine::FileReplacement file(path);
  file.Write(text.data(), text.size());
  file.Commit();
}

TEST(FileReplacement, TheTargetChangesWholeAndOnlyOnCommit) {
  VexloTest::TempDir dir;
  const std::string path = dir.File("settings");
  Replace(path, "a much longer first content");
  {
    Engine::FileReplacement file(path);
    file.Write("new", 3);
    EXPECT_EQ(Read(path), "a much longer first content");
  }  // dropped without Commit
  EXPECT_EQ(Read(path), "a much longer first content");
  // Shorter than the content before it, so a leftover tail of the old text would show.
  Replace(path, "short");
  EXPECT_EQ(Read(path), "short");
  // The target is the only entry left, so the dropped replacement removed its temporary file too.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(FileReplacement, FailuresNameTheFileAndLeaveNothingBehind) {
  VexloTest::TempDir dir;
  try {
    Engine::FileReplacement file(dir.File("missing/settings"));
    FAIL() << "created a file in a missing folder";
  } catch (const std::filesystem::filesystem_error& error) {
    EXPECT_EQ(error.path1(), dir.File("missing/settings"));
  }
  // A folder where the file should go: the rename fails and the temporary file goes.
  std::filesystem::create_directory(dir.File("taken"));
  Engine::FileReplacement file(dir.File("taken"));
  file.Write("x", 1);
  EXPECT_THROW(file.Commit(), std::filesystem::filesystem_error);
  EXPECT_FALSE(std::filesystem::exists(dir.File("taken.tmp")));
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("taken")));
  // A failed Commit finishes the object: later writes throw as well.
  EXPECT_THROW(file.Write("y", 1), std::filesystem::filesystem_error);
}

}  // namespace
