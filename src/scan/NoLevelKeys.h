#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

namespace Pelk::Vexlo {

// The keys of songs a scan found no level in, one per line in a file beside the caches (the game
// reads only the caches named by keys), so that a second scan analyses nothing. Only lines of a
// content key's form are taken: a damaged or hand-edited file costs a later scan time, never a song.
class NoLevelKeys {
 public:
  // The keys the file holds; none when it is missing or cannot be read.
  static std::set<std::string> Load(const std::filesystem::path& path);
  // Replaces the file whole; throws std::filesystem::filesystem_error.
  static void Save(const std::filesystem::path& path, const std::set<std::string>& keys);
  // A content key's form: the size in lower-case hex (1 to 16 digits), "-", 16 lower-case hex digits.
  static bool IsKey(std::string_view text);
};

}  // namespace Pelk::Vexlo
