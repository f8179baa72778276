/*
 * Checks which strings NoLevelKeys accepts as keys, then that Load keeps just those lines of a
 * file and reads back what Save wrote.
 */
#include "scan/NoLevelKeys.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/TempDir.h"

namespace {

using Pelk::Vexlo::NoLevelKeys;

TEST(NoLevelKeys, OnlyLinesOfAContentKeysFormAreTakenAndASaveReadsBackWhole) {
  const struct {
    const char* text;
    bool key;
  } forms[] = {{"3a2f1c-9e3779b97f4a7c15", true},
               {"0-0000000000000000", true},
               {"ffffffffffffffff-0123456789abcdef", true},
               {"1ffffffffffffffff-0123456789abcdef", false},  // a size of 17 digits
               {"3A2F1C-9e3779b97f4a7c15", false},             // upper case
               {"3a2f1c-9e3779b97f4a7c1", false},              // 15 hash digits
               {"-9e3779b97f4a7c15", false},
               {"3a2f1c9e3779b97f4a7c15", false},
               {"3a2f1c-9e3779b97f4a7c15\r", false},
               {"", false},
               {"../../game_data", false}};
  for (const auto& form : forms) EXPECT_EQ(NoLevelKeys::IsKey(form.text), form.key) << form.text;

  const VexloTest::TempDir dir;
  const auto path = dir.Path() / "no-level.keys";
  // Six lines leave two keys: the blank line, the words and the last line, short of 16 hash
  // digits, are dropped, and the repeated key falls together in the set. The stream is a
  // temporary, so the file is closed before Load opens it.
  std::ofstream(path, std::ios::binary) << "3a2f1c-9e3779b97f4a7c15\n\nnot a key\n0-0000000000000000\n"
                                        << "3a2f1c-9e3779b97f4a7c15\n12-00000000000000";  // cut short
  const std::set<std::string> keys = NoLevelKeys::Load(path);
  EXPECT_EQ(keys, (std::set<std::string>{"0-0000000000000000", "3a2f1c-9e3779b97f4a7c15"}));
  NoLevelKeys::Save(path, keys);
  EXPECT_EQ(NoLevelKeys::Load(path), keys);
  // A missing file reads as no keys, not as an error.
  EXPECT_TRUE(NoLevelKeys::Load(dir.Path() / "missing").empty());
}

}  // namespace
