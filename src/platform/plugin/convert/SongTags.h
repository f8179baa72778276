#pragma once

#include <string>
#include <string_view>

namespace Engine::Java {
class JavaRegistry;
}

namespace Engine::Plugin {

// Who a song is, as its tags say: read through FFmpeg, the file recognised by its content as the
// decoder does. The plugin's Java class "com.tarvo.mobileapp.plimsa.SongTags" ("getTitle",
// "getArtist"), made by the converter's class: "readTags" (activity, path).
class SongTags {
 public:
  static constexpr std::string_view java_class = "com.tarvo.mobileapp.plimsa.SongTags";

  // The class and its two members.
  static void Register(Java::JavaRegistry& registry);

  // Empty parts for tags the song does not have; throws DecodeError when the file is no song
  // FFmpeg reads.
  static SongTags Read(const std::string& path);

  const std::string& GetTitle() const { return title; }
  const std::string& GetArtist() const { return artist; }

  std::string title;
  std::string artist;
};

}  // namespace Engine::Plugin
