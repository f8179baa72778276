#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/data/TextForm.h"
#include "lobby/KeptRecords.h"

namespace Pelk::Vexlo {

// The songs played, newest first, each kept by its content key in the JSON file "recent_songs" of
// the private data folder: its file, title, artist, length and when it was last played. At most
// max_remembered; the oldest go. A file that is not a JSON object is set aside and a fresh list
// started, as "game_data" is; a song whose entries do not read is left out. Every change replaces
// the file whole at once; a failed write is logged and the list kept in memory.
class RecentSongs {
 public:
  using DateTime = PelkGame::Data::DateTime;

  static constexpr std::size_t max_remembered = 100;

  struct Song {
    std::string contentKey;
    std::string file;
    std::string title;
    std::string artist;
    float seconds = 0.0f;
    DateTime played{};
  };

  // The one instance, bound to "<private data folder>/recent_songs" and read when first used.
  static RecentSongs& Instance();
  explicit RecentSongs(std::string path);

  // Reads the file again (a fresh start reads it once by itself).
  void Restore();

  // At most `count`, newest first.
  std::vector<Song> Newest(std::size_t count = max_remembered) const;
  std::optional<Song> Find(std::string_view contentKey) const;
  // Puts the song first, in place of its earlier entry. A key that is empty or holds a '/' or a
  // line break (no content key does) is not kept.
  void Played(const Song& song);
  void Remove(std::string_view contentKey);

 private:
  std::vector<std::string> Order() const;
  void SetOrder(const std::vector<std::string>& keys);
  void Forget(const std::string& contentKey);

  KeptRecords store;
};

}  // namespace Pelk::Vexlo
