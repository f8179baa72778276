/*
 * Keeps a set of content keys in a text file, one key to a line. Load lets through only the lines
 * IsKey accepts, while Save writes what it is given without a check of its own.
 */
#include "scan/NoLevelKeys.h"

#include <algorithm>
#include <fstream>

#include "platform/core/io/FileReplacement.h"

namespace Pelk::Vexlo {
namespace {

constexpr std::size_t hash_digits = 16;
constexpr std::size_t max_size_digits = 16;

bool LowerHex(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace

bool NoLevelKeys::IsKey(std::string_view text) {
  const std::size_t dash = text.find('-');
  // At least one size digit is needed: "-" at the start fails, "1f4-" goes on to the hash.
  if (dash == std::string_view::npos || dash == 0 || dash > max_size_digits) return false;
  const std::string_view size = text.substr(0, dash);
  const std::string_view hash = text.substr(dash + 1);
  // A second dash or a trailing carriage return ends up in the hash part and fails here.
  return hash.size() == hash_digits && LowerHex(size) && LowerHex(hash);
}

std::set<std::string> NoLevelKeys::Load(const std::filesystem::path& path) {
  std::set<std::string> keys;
  std::ifstream file(path, std::ios::binary);
  for (std::string line; std::getline(file, line);)
    if (IsKey(line)) keys.insert(line);
  return keys;
}

void NoLevelKeys::Save(const std::filesystem::path& path, const std::set<std::string>& keys) {
  Engine::FileReplacement file(path.string());
  // The set is sorted, so equal sets write equal bytes.
  for (const std::string& key : keys) {
    file.Write(key.data(), key.size());
    file.Write("\n", 1);
  }
  file.Commit();
}

}  // namespace Pelk::Vexlo
