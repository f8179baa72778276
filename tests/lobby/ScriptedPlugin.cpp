/*
 * Registers scripted versions of the Java classes the lobby calls, so that tests can run it
 * without a device. Each registered member first logs itself through Note or NoteRead, which may
 * throw on request, and then answers from the public fields of ScriptedPlugin. The fields are read
 * at the time of the call, so a test can change an answer between two calls. Answers that change
 * over time come from queues through Next. The callbacks hold a pointer to the plugin, so it must
 * stay where it was built for as long as they can be called.
 */
#include "ScriptedPlugin.h"

#include <stdexcept>
#include <utility>

#include "lobby/AndroidNative.h"
#include "lobby/AudioPlayer.h"
#include "platform/audio/AudioBackend.h"
#include "platform/java/JavaCalls.h"
#include "platform/java/RegisteredClass.h"

namespace LobbyTest {

namespace Java = Engine::Java;
using Pelk::Vexlo::AndroidNative;
using Pelk::Vexlo::AudioPlayer;

struct ScriptedPlugin::Activity {
  std::string name;
};

// One running conversion with its own copy of the scripted results and progress, so a second
// conversion starts again from the first answer instead of where the last one stopped.
struct ScriptedPlugin::Conversion {
  Conversion(ScriptedPlugin& plugin, std::deque<std::int32_t> results, std::deque<float> progress)
      : plugin(plugin), results(std::move(results)), progress(std::move(progress)) {}
  // A copy would log a second release when it was destroyed.
  Conversion(const Conversion&) = delete;
  Conversion& operator=(const Conversion&) = delete;
  // Writes to the log directly rather than through Record, which can throw; an exception leaving a
  // destructor would end the process.
  ~Conversion() { plugin.calls.push_back("ConvertTask released"); }
  // The plugin has to outlive the conversion, since the destructor above still writes to its log.
  ScriptedPlugin& plugin;
  std::deque<std::int32_t> results;
  std::deque<float> progress;
};

// Holds no state: the answers and the optional music backend belong to the plugin, so all players
// share them.
struct ScriptedPlugin::Player {};
struct ScriptedPlugin::Tags {};

// Can hand out a shared pointer to itself because setClass returns the intent it was called on.
// That needs an intent already owned by a shared pointer, which the registered constructor sees
// to.
struct ScriptedPlugin::Intent : std::enable_shared_from_this<Intent> {
  std::string target;
};

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// A template because the plugin's Activity is a private nested type that a free function cannot
// name, though it can still deduce it. A missing activity is logged as null, so a test can see
// that none was passed.
template <class Activity>
std::string Named(const std::shared_ptr<Activity>& activity) {
  return activity ? activity->name : "null";
}

}  // namespace

ScriptedPlugin::ScriptedPlugin() {
  // Comes first so that currentActivity has an object to give from the first read on.
  RecreateActivity();
  Java::RegisteredClass<Activity>(registry, std::string(Java::player_activity_class))
      .StaticField(std::string(Java::current_activity_field),
                   [this] {
                     NoteRead("PlayerActivity.currentActivity");
                     // Read afresh each time, so code that asks again after RecreateActivity gets
                     // the new activity, while code that kept the old one shows up in the log
                     // under the old number.
                     return activity;
                   })
      .Method("startActivity", [this](Activity& by, std::shared_ptr<Intent> intent) {
        Note("PlayerActivity.startActivity", by.name + ", intent of " + intent->target);
      });

  // Has no scripted members. Being registered gives the class a handle that can be passed to
  // setClass, which turns it back into a name.
  Java::RegisteredClass<void>(registry, "com.tarvo.mobileapp.plimsa.PrivacyActivity");
  Java::RegisteredClass<Intent>(registry, "android.content.Intent")
      .Constructor([this] {
        Note("Intent.<init>");
        return std::make_shared<Intent>();
      })
      .Method("setClass", [this](Intent& self, std::shared_ptr<Activity> by, Java::JavaClass target) {
        // The name is kept on the intent because startActivity, called later, logs it from there.
        self.target = registry.NameOf(target);
        Note("Intent.setClass", Named(by) + ", " + self.target);
        return self.shared_from_this();
      });

  Java::RegisteredClass<void>(registry, std::string(AndroidNative::select_audio_activity_class))
      .StaticMethod("chooseFile",
                    [this](std::shared_ptr<Activity> by) { Note("SelectAudioActivity.chooseFile", Named(by)); })
      .StaticMethod("openFile", [this](const std::string& path) { Note("SelectAudioActivity.openFile", Quoted(path)); })
      .StaticMethod("getStatus",
                    [this] {
                      Note("SelectAudioActivity.getStatus");
                      // With statuses of 0, 0, 2 the first two polls read 0 and every later one 2,
                      // which plays out a pick that takes a while.
                      return Next(statuses);
                    })
      .StaticMethod("getFile",
                    [this] {
                      Note("SelectAudioActivity.getFile");
                      return pickedFile;
                    })
      .StaticField("pickedUri", [this] {
        NoteRead("SelectAudioActivity.pickedUri");
        return pickedUri;
      });

  Java::RegisteredClass<void>(registry, std::string(AndroidNative::convert_audio_class))
      .StaticMethod("loadNativeFFmpeg",
                    [this](std::shared_ptr<Activity> by) { Note("Plimsa.loadNativeFFmpeg", Named(by)); })
      .StaticMethod("isLoadSucceed",
                    [this] {
                      Note("Plimsa.isLoadSucceed");
                      return loadSucceeds;
                    })
      .StaticMethod("convertToWav",
                    [this](std::shared_ptr<Activity> by, const std::string& path) {
                      Note("Plimsa.convertToWav", Named(by) + ", " + Quoted(path));
                      // The queues are copied here, so changing results or progress afterwards
                      // affects the next conversion, not this one.
                      return std::make_shared<Conversion>(*this, results, progress);
                    })
      .StaticMethod("readTags", [this](std::shared_ptr<Activity> by, const std::string& path) {
        Note("Plimsa.readTags", Named(by) + ", " + Quoted(path));
        // The object is empty: the getters below answer from songTitle and songArtist, whatever
        // path was read.
        return std::make_shared<Tags>();
      });
  Java::RegisteredClass<Tags>(registry, "com.tarvo.mobileapp.plimsa.SongTags")
      .Method("getTitle",
              [this](Tags&) {
                Note("SongTags.getTitle");
                return songTitle;
              })
      .Method("getArtist", [this](Tags&) {
        Note("SongTags.getArtist");
        return songArtist;
      });

  Java::RegisteredClass<Conversion>(registry, "com.tarvo.mobileapp.plimsa.ConvertTask")
      .Method("getResult",
              [this](Conversion& conversion) {
                Note("ConvertTask.getResult");
                return Next(conversion.results);
              })
      .Method("getPath",
              [this](Conversion&) {
                Note("ConvertTask.getPath");
                // Unlike the results, the path and the failure message are not copied into the
                // conversion, so a change to them is seen by one already running.
                return convertedPath;
              })
      .Method("getFailureMsg",
              [this](Conversion&) {
                Note("ConvertTask.getFailureMsg");
                return failureMsg;
              })
      .Method("getProgress", [this](Conversion& conversion) {
        Note("ConvertTask.getProgress");
        return Next(conversion.progress);
      });

  Java::RegisteredClass<Player>(registry, std::string(AudioPlayer::audio_player_class))
      .Constructor([this] {
        Note("AudioPlayer.<init>");
        return std::make_shared<Player>();
      })
      .Method("init", [this](Player&, std::shared_ptr<Activity> by) { Note("AudioPlayer.init", Named(by)); })
      .Method("setFile", [this](Player&, const std::string& file) { Note("AudioPlayer.setFile", Quoted(file)); })
      .Method("start",
              [this](Player&) {
                Note("AudioPlayer.start");
                // Note has run by now, so a scripted exception leaves the music untouched. A start
                // scripted to fail does not play it either, and the log still shows the attempt.
                if (startSucceeds && music) music->PlayMusic();
                return startSucceeds;
              })
      .Method("stop",
              [this](Player&) {
                Note("AudioPlayer.stop");
                if (music) music->StopMusic();
              })
      .Method("pause",
              [this](Player&) {
                Note("AudioPlayer.pause");
                if (music) music->PauseMusic();
              })
      .Method("resume",
              [this](Player&) {
                Note("AudioPlayer.resume");
                if (music) music->ResumeMusic();
              })
      .Method("seek",
              [this](Player&, float seconds) {
                // std::to_string writes six decimals, so a seek to 12.5 is logged as
                // AudioPlayer.seek(12.500000).
                Note("AudioPlayer.seek", std::to_string(seconds));
                if (music) music->SeekMusic(seconds);
              })
      .Method("isPlaying",
              [this](Player&) {
                Note("AudioPlayer.isPlaying");
                // With a backend the answer follows what the calls above did to the music; without
                // one it stays what the test set, even after a stop or pause.
                return music ? music->IsMusicPlaying() : songPlaying;
              })
      .Method("getPosition", [this](Player&) {
        Note("AudioPlayer.getPosition");
        return music ? static_cast<float>(music->MusicPosition()) : position;
      });

  // Done last, once every class is registered, so the environment is complete when it becomes
  // current. It is passed by address, another reason why the plugin must not move.
  Java::JavaEnvironment::SetCurrent(&registry);
}

void ScriptedPlugin::RecreateActivity() {
  // The count goes up before it is used: the constructor makes activity#1 and the first call from
  // a test activity#2. An old activity lives on while someone still holds it.
  activity = std::make_shared<Activity>(Activity{"activity#" + std::to_string(++activities)});
}

void ScriptedPlugin::Note(const std::string& member, const std::string& arguments) {
  Record(member + "(" + arguments + ")", member);
}

void ScriptedPlugin::NoteRead(const std::string& field) { Record(field, field); }

// Logs first and throws second, so a failed call still appears in the log at its place in the
// order. The exception leaves before the callback reaches its answer or side effect.
void ScriptedPlugin::Record(std::string entry, const std::string& member) {
  calls.push_back(std::move(entry));
  if (member == failingCall) throw std::runtime_error("java.lang.IllegalStateException");
}

// Gives the front answer and drops it unless it is the last, so 0, 1 is answered as 0, 1, 1 and so
// on. The queue must hold at least one answer, since front on an empty deque is undefined.
template <class T>
T ScriptedPlugin::Next(std::deque<T>& answers) {
  // Copied before the pop, which destroys the element.
  const T answer = answers.front();
  if (answers.size() > 1) answers.pop_front();
  return answer;
}

}  // namespace LobbyTest
