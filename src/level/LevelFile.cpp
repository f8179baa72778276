/*
 * Stores a level as its version followed by its slots, and reads the two back in that same order.
 */
#include "level/LevelFile.h"

#include "level/LevelHeader.h"
#include "level/LevelReader.h"
#include "level/LevelWriter.h"

namespace Pelk::Vexlo {

void LevelFile::Write(const LevelData& level, const std::string& path) {
  LevelWriter writer;
  writer.Open(path);
  writer.Write(LevelHeader{level.verstion});
  writer.WriteData(level.data);
  // A throw before this call leaves the replacement file uncommitted.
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

}  // namespace Pelk::Vexlo
