#include "platform/plugin/convert/SongTags.h"

#include <cstdint>
#include <limits>
#include <memory>

#include "platform/java/RegisteredClass.h"
#include "platform/plugin/convert/AudioDecoder.h"

namespace Engine::Plugin {

void SongTags::Register(Java::JavaRegistry& registry) {
  Java::RegisteredClass<SongTags>(registry, std::string(java_class))
      .Method("getTitle", [](SongTags& tags) { return tags.title; })
      .Method("getArtist", [](SongTags& tags) { return tags.artist; });
}

SongTags SongTags::Read(const std::string& path) {
  // Its log lines feed the failure's message rather than the console.
  AudioDecoder::Prepare();
  // Only opened: no length is too long for its tags. MP3 keeps them in ID3 frames at its head.
  const AudioDecoder song(path, std::numeric_limits<std::int64_t>::max(), AudioDecoder::HeadTags::read);
  return {song.Tag("title"), song.Tag("artist")};
}

}  // namespace Engine::Plugin
