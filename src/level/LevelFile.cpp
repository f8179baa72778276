/*
 * Moves a whole level between memory and disk by making the writer's and the reader's calls in the
 * order they need, and judges a file by its length alone.
 */
#include "level/LevelFile.h"

#include <filesystem>
#include <system_error>

#include "level/LevelFileError.h"

#include "level/LevelHeader.h"
#include "level/LevelReader.h"
#include "level/LevelWriter.h"

namespace Pelk::Vexlo {

void LevelFile::Write(const LevelData& level, const std::string& path) {
  LevelWriter writer;
  writer.Open(path);
  writer.Write(LevelHeader{level.verstion});
  writer.WriteData(level.data);
  writer.close();
}

LevelData LevelFile::Read(const std::string& path) {
  LevelReader reader;
  reader.Open(path);
  LevelData level;
  level.verstion = reader.GetHeader().version;
  level.SetLevel(reader.ReadData());
  reader.Close();
  return level;
}

void LevelFile::CheckWhole(const std::string& path) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) throw LevelFileError(path + ": cannot read the level file: " + error.message());
  // The first test guards the second: below 4 the unsigned subtraction would wrap. 4 bytes pass as
  // a level without slots and 12 as two slots; 10 leave 6 % 4 = 2 and throw.
  if (size < 4 || (size - 4) % 4 != 0)
    throw LevelFileError(path + ": " + std::to_string(size) + " bytes, not a version and whole slots: cut or damaged");
}

}  // namespace Pelk::Vexlo
