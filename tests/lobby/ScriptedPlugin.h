#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/java/JavaRegistry.h"

namespace Engine {
class AudioBackend;
}

namespace LobbyTest {

using Calls = std::vector<std::string>;

// The device plugin's Java classes and the engine's player activity as scripted stand-ins, made the
// current Java environment. Every call lands in `calls` as "<Class>.<member>(<arguments>)" and every
// field read as "<Class>.<field>": the class by its last name segment, text quoted, the activity as
// "activity#<n>", an intent by the class it names. A conversion object's release lands there as "ConvertTask released".
class ScriptedPlugin {
 public:
  ScriptedPlugin();

  // Makes a new activity object, as Android does after a configuration change.
  void RecreateActivity();

  Calls calls;

  bool loadSucceeds = true;
  std::deque<std::int32_t> statuses{2};  // getStatus answers in turn; the last one stays
  std::string pickedUri = "content://media/external/audio/media/41";
  std::string pickedFile = "/data/cache/picked/Song.mp3";

  std::deque<std::int32_t> results{1};  // each conversion's getResult answers; the last one stays
  std::string convertedPath = "/data/cache/converted/Song.wav";
  std::string failureMsg = "not an audio file: Song.ogg: Invalid data found when processing input";
  std::deque<float> progress{-1.0f};  // each conversion's getProgress answers; the last one stays

  // What "readTags" gives for any file.
  std::string songTitle;
  std::string songArtist;

  bool startSucceeds = true;
  float position = 0.0f;
  // Whether the song sounds ("isPlaying").
  bool songPlaying = true;
  // When set, the player plays the track loaded on it: a successful start plays it, and pause,
  // resume, stop, seek, isPlaying and getPosition act on it in place of the two answers above.
  Engine::AudioBackend* music = nullptr;

  // A call or read of "<Class>.<member>" that throws on the Java side (after it is noted).
  std::string failingCall;

  Engine::Java::JavaRegistry registry;

 private:
  struct Activity;
  struct Conversion;
  struct Player;
  struct Intent;
  struct Tags;

  void Note(const std::string& member, const std::string& arguments = {});
  void NoteRead(const std::string& field);
  void Record(std::string entry, const std::string& member);
  template <class T>
  static T Next(std::deque<T>& answers);

  std::int32_t activities = 0;
  std::shared_ptr<Activity> activity;
};

}  // namespace LobbyTest
