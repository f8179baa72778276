/*
 * Keeps the played songs in a key-value store as one text of content keys, newest first, plus
 * separate values for each key. Reading takes the keys from Order and each song's values from
 * Find. Played and Remove work on a copy of the order, change the values, write the order back
 * through SetOrder and save once at the end. Newest goes by the order, while Find looks at a
 * song's values alone.
 */
#include "lobby/RecentSongs.h"

#include <algorithm>
#include <utility>

#include "framework/data/FormatError.h"
#include "platform/core/io/DataFolders.h"
#include "platform/core/io/Log.h"

namespace Pelk::Vexlo {
namespace {

// The keys, newest first, one a line; each song's values under "<content key>/<field>".
constexpr std::string_view order_key = "order";
// Forget clears exactly these names, so a value that Played wrote under another name would stay
// behind when its song is dropped.
constexpr std::string_view fields[] = {"file", "title", "artist", "seconds", "played"};

std::string Field(std::string_view contentKey, std::string_view field) {
  std::string key(contentKey);
  key += '/';
  key += field;
  return key;
}

// A '/' would blur where the key ends in "<content key>/<field>", and a line break would split the
// key in two in the order's text.
bool Keepable(std::string_view contentKey) {
  return !contentKey.empty() && contentKey.find_first_of("/\n") == std::string_view::npos;
}

}  // namespace

RecentSongs& RecentSongs::Instance() {
  static RecentSongs instance((Engine::DataFolders::PrivateData() / "recent_songs").string());
  return instance;
}

RecentSongs::RecentSongs(std::string path) : store(std::move(path), "Recent songs") { Restore(); }

void RecentSongs::Restore() { store.RestoreOrEmpty(); }

// Lines a, b, a give the keys a and b: a repeated key keeps its first, newest place, and an empty
// line is dropped. On the last line find returns npos, which min turns into the end of the text.
std::vector<std::string> RecentSongs::Order() const {
  std::vector<std::string> keys;
  const std::string text = store.GetString(order_key, "");
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string key = text.substr(start, end - start);
    if (Keepable(key) && std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(std::move(key));
    start = end + 1;
  }
  return keys;
}

void RecentSongs::SetOrder(const std::vector<std::string>& keys) {
  std::string text;
  for (const std::string& key : keys) {
    if (!text.empty()) text += '\n';
    text += key;
  }
  store.Put(order_key, text);
}

std::vector<RecentSongs::Song> RecentSongs::Newest(std::size_t count) const {
  std::vector<Song> songs;
  for (const std::string& key : Order()) {
    if (songs.size() >= count) break;
    // A song that does not read takes no place in the count, so an older one fills in for it.
    if (std::optional<Song> song = Find(key)) songs.push_back(std::move(*song));
  }
  return songs;
}

std::optional<RecentSongs::Song> RecentSongs::Find(std::string_view contentKey) const {
  if (!Keepable(contentKey) || !store.Has(Field(contentKey, "file"))) return std::nullopt;
  Song song;
  song.contentKey = std::string(contentKey);
  try {
    song.file = store.Get(Field(contentKey, "file"));
    song.title = store.GetString(Field(contentKey, "title"), "");
    song.artist = store.GetString(Field(contentKey, "artist"), "");
    // A negative length reads as 0.
    song.seconds = std::max(0.0f, store.GetFloat(Field(contentKey, "seconds"), 0.0f));
    song.played = store.GetDateTime(Field(contentKey, "played"), DateTime{});
  } catch (const PelkGame::Data::FormatError& error) {
    Engine::Log::Warning("Recent songs: " + song.contentKey + " does not read (" + error.what() + "); left out.");
    return std::nullopt;
  }
  if (song.file.empty()) return std::nullopt;
  return song;
}

void RecentSongs::Played(const Song& song) {
  if (!Keepable(song.contentKey)) return;
  std::vector<std::string> keys = Order();
  // The earlier entry goes first, so replaying a song leaves the number of keys as it was. With
  // 100 other songs kept, a new one makes 101, and the last key is dropped along with its values.
  std::erase(keys, song.contentKey);
  keys.insert(keys.begin(), song.contentKey);
  while (keys.size() > max_remembered) {
    Forget(keys.back());
    keys.pop_back();
  }
  store.Put(Field(song.contentKey, "file"), song.file);
  store.Put(Field(song.contentKey, "title"), song.title);
  store.Put(Field(song.contentKey, "artist"), song.artist);
  store.Put(Field(song.contentKey, "seconds"), song.seconds);
  store.Put(Field(song.contentKey, "played"), song.played);
  SetOrder(keys);
  store.SaveOrKeep();
}

void RecentSongs::Remove(std::string_view contentKey) {
  std::vector<std::string> keys = Order();
  const auto found = std::find(keys.begin(), keys.end(), contentKey);
  if (found == keys.end()) return;
  // The iterator points into keys, so the values are cleared before erase invalidates it.
  Forget(*found);
  keys.erase(found);
  SetOrder(keys);
  store.SaveOrKeep();
}

void RecentSongs::Forget(const std::string& contentKey) {
  for (const std::string_view field : fields) store.Remove(Field(contentKey, field));
}

}  // namespace Pelk::Vexlo
