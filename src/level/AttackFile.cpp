/*
 * Turns a level's attacks into the bytes of a side file and back, refusing a file that does not
 * check out. Write builds the whole image in memory, closes it with a hash of everything before it
 * and hands it over in one piece. Reading has three stages: Parse judges the file alone,
 * MatchesLevelFile compares the stored fingerprint with the level file on disk, and the
 * LevelAttacks constructor judges the offsets against the level. Read runs all three, while
 * Contradicts stops after the second.
 */
#include "level/AttackFile.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

#include "level/LevelFileError.h"
#include "level/LevelFingerprint.h"
#include "platform/core/io/FileReplacement.h"

namespace Pelk::Vexlo {
namespace {

namespace fs = std::filesystem;

constexpr char magic[4] = {'V', 'X', 'A', 'T'};
// Magic 4, version 4, level length 8, level hash 8, beat count 4; the positions Parse reads from
// (4, 8, 16, 24) follow from these sizes.
constexpr std::size_t header_bytes = 28;
constexpr std::size_t trailer_bytes = 8;
// Lies far below LevelAttacks::earliest_us, so it cannot collide with an offset that LevelAttacks
// accepts.
constexpr std::int32_t no_attack = std::numeric_limits<std::int32_t>::min();
// Far above any song's side file (a 3-hour song has 86,400 slots): bigger is read as foreign.
constexpr std::uintmax_t largest_file = 16u * 1024u * 1024u;

std::uint64_t Hash(const std::vector<unsigned char>& bytes, std::size_t count) {
  return LevelFingerprint::Hash(std::span<const unsigned char>(bytes.data(), count));
}

void Put(std::vector<unsigned char>& bytes, std::uint64_t value, int size) {
  for (int i = 0; i < size; ++i) bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// Does no bounds check: the caller must know that at + size lies within bytes. Each byte is
// widened before the shift, since shifting a promoted int by 32 or more would be undefined.
std::uint64_t Get(const std::vector<unsigned char>& bytes, std::size_t at, int size) {
  std::uint64_t value = 0;
  for (int i = 0; i < size; ++i)
    value |= static_cast<std::uint64_t>(bytes[at + static_cast<std::size_t>(i)]) << (8 * i);
  return value;
}

struct Parsed {
  AttackFile::State state = AttackFile::State::missing;
  std::string reason;
  LevelFingerprint level;
  std::vector<LevelAttacks::Offset> offsets;
};

Parsed Fail(AttackFile::State state, std::string reason) { return {state, std::move(reason), {}, {}}; }

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// The side file checked as far as it can be without its level file.
Parsed Parse(const std::string& path) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(path, error);
  if (error) return Fail(AttackFile::State::missing, "no side file " + path);
  if (size > largest_file) return Fail(AttackFile::State::foreign, path + " is too big for a side file");
  const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) return Fail(AttackFile::State::missing, "cannot open " + path + ": " + std::strerror(errno));
  std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
  // The extra fgetc catches a file that grew after its size was taken; a short fread catches one
  // that shrank.
  if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size() || std::fgetc(file.get()) != EOF) {
    return Fail(AttackFile::State::torn, path + " changed while it was read");
  }
  if (bytes.size() < sizeof magic || std::memcmp(bytes.data(), magic, sizeof magic) != 0) {
    return Fail(AttackFile::State::foreign, path + " is not a side file of attacks");
  }
  if (bytes.size() < header_bytes + trailer_bytes) return Fail(AttackFile::State::torn, path + " is cut short");
  // Judged before length and hash, so a file of another version is reported as foreign and not as
  // torn.
  const auto version = static_cast<std::uint32_t>(Get(bytes, 4, 4));
  if (version != AttackFile::format_version) {
    return Fail(AttackFile::State::foreign, path + " has format version " + std::to_string(version));
  }
  const std::uint64_t count = Get(bytes, 24, 4);
  // For 3 beats this expects 28 + 12 + 8 = 48 bytes. The count is held in 64 bits, so 4 * count
  // cannot wrap, and passing this check keeps the reserve and the reads below within the file's
  // real size.
  if (bytes.size() != header_bytes + 4 * count + trailer_bytes) {
    return Fail(AttackFile::State::torn, path + " is not as long as its " + std::to_string(count) + " beats");
  }
  const std::size_t body = bytes.size() - trailer_bytes;
  if (Get(bytes, body, 8) != Hash(bytes, body)) return Fail(AttackFile::State::torn, path + " fails its hash");
  Parsed parsed{AttackFile::State::whole, {}, {Get(bytes, 8, 8), Get(bytes, 16, 8)}, {}};
  parsed.offsets.reserve(static_cast<std::size_t>(count));
  for (std::size_t i = 0; i < count; ++i) {
    // Going through uint32 restores the sign: -125000 is stored as 4294842296.
    const auto value = static_cast<std::int32_t>(static_cast<std::uint32_t>(Get(bytes, header_bytes + 4 * i, 4)));
    parsed.offsets.push_back(value == no_attack ? LevelAttacks::Offset() : LevelAttacks::Offset(value));
  }
  return parsed;
}

// Whether the parsed side file belongs to the level file as it is now.
bool MatchesLevelFile(const Parsed& parsed, const std::string& levelFile) {
  // A level file that yields no fingerprint counts as not matching, so Read then gives other_level
  // and Contradicts gives true.
  const std::optional<LevelFingerprint> now = LevelFingerprint::OfFile(levelFile);
  return now && *now == parsed.level;
}

}  // namespace

std::string AttackFile::PathFor(const std::string& levelFile) {
  fs::path path(levelFile);
  if (path.extension() == ".data") return path.replace_extension(".attacks").string();
  return levelFile + ".attacks";
}

void AttackFile::Write(const std::string& levelFile, const LevelData& level, const LevelAttacks& attacks) {
  const LevelFingerprint print = LevelFingerprint::Of(level);
  std::vector<unsigned char> bytes(magic, magic + sizeof magic);
  Put(bytes, format_version, 4);
  Put(bytes, print.length, 8);
  Put(bytes, print.hash, 8);
  Put(bytes, attacks.BeatOffsets().size(), 4);
  for (const LevelAttacks::Offset& offset : attacks.BeatOffsets()) {
    Put(bytes, static_cast<std::uint32_t>(offset.value_or(no_attack)), 4);
  }
  // The hash is computed before Put appends its first byte, so it never covers itself.
  Put(bytes, Hash(bytes, bytes.size()), 8);
  const std::string path = PathFor(levelFile);
  try {
    Engine::FileReplacement file(path);
    file.Write(bytes.data(), bytes.size());
    file.Commit();
  } catch (const fs::filesystem_error& error) {
    throw LevelFileError("side file " + path + ": " + error.what());
  }
}

AttackFile::Result AttackFile::Read(const std::string& levelFile, const LevelData& level) {
  Parsed parsed = Parse(PathFor(levelFile));
  if (parsed.state != State::whole) return {parsed.state, nullptr, parsed.reason};
  // Comes before the offsets are fitted to the level, so a replaced level file is reported as
  // other_level even when its beat count differs too.
  if (!MatchesLevelFile(parsed, levelFile)) {
    return {State::other_level, nullptr, PathFor(levelFile) + " was written for another " + levelFile};
  }
  try {
    return {State::whole, std::make_shared<const LevelAttacks>(level, std::move(parsed.offsets)), {}};
  } catch (const std::invalid_argument& error) {
    return {State::foreign, nullptr, PathFor(levelFile) + " does not fit its level: " + error.what()};
  }
}

bool AttackFile::Contradicts(const std::string& levelFile) {
  const Parsed parsed = Parse(PathFor(levelFile));
  return parsed.state == State::whole && !MatchesLevelFile(parsed, levelFile);
}

const char* AttackFile::StateName(State state) {
  switch (state) {
    case State::whole: return "whole";
    case State::missing: return "missing";
    case State::torn: return "torn";
    case State::foreign: return "foreign";
    case State::other_level: return "written for another level file";
  }
  return "?";
}

}  // namespace Pelk::Vexlo
