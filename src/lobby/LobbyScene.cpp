/*
 * Takes a picked song to the play scene through a chain of routines, each starting the next.
 * BeginPick sets busy and starts SelectAudioTask; its answer goes to OnGetAudioFile, which fills
 * the goToPlay fields and chooses between ReadLevelTask for a saved level and MakeLevel for a new
 * one. MakeLevel runs ConvertToWavTask when needed, then CreateLevelTask, whose result passes
 * through OnGetLevelData to GoPlayScene. A pick that breaks off ends in Fail or OnCloseLoading,
 * and these two and GoPlayScene clear busy. The quick starts by ball count and the two-press exit
 * stand outside this chain.
 */
#include "lobby/LobbyScene.h"
#include "lobby/PlayHandOver.h"

#include <charconv>
#include <chrono>
#include <exception>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "framework/events/EventCentre.h"
#include "framework/events/Listener.h"
#include "level/AttackFile.h"
#include "level/LevelFile.h"
#include "level/LevelHeader.h"
#include "level/LevelReader.h"
#include "level/LevelWriter.h"
#include "level/analysis/LevelBuilder.h"
#include "level/wav/AnalysisRoad.h"
#include "level/wav/WavSource.h"
#include "lobby/GameContext.h"
#include "lobby/GameData.h"
#include "lobby/PickAttacks.h"
#include "lobby/QuickStartSong.h"
#include "lobby/RecentSongs.h"
#include "lobby/Toast.h"
#include "platform/core/input/GamepadButton.h"
#include "platform/core/input/KeyCode.h"
#include "platform/core/io/DataFolders.h"
#include "platform/core/io/Log.h"
#include "platform/core/io/StageTimes.h"
#include "platform/core/math/Random.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/object/Scene.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/java/JavaCalls.h"
#include "platform/tween/ShakePath.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/layout/Canvas.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/InputField.h"
#include "platform/ui/widgets/ProgressBar.h"
#include "platform/ui/widgets/Text.h"
#include "platform/ui/widgets/Toggle.h"

namespace Pelk::Vexlo {

namespace fs = std::filesystem;
namespace Java = Engine::Java;
using Engine::Log;

namespace {

constexpr const char* privacy_activity_class = "com.tarvo.mobileapp.plimsa.PrivacyActivity";
constexpr const char* intent_class = "android.content.Intent";
// Looked up by name in PageOpen and OnExit. If the scene's object had another name, PageOpen would
// compare against order 0 and the exit would show no toast.
constexpr const char* canvas_object = "Canvas";
// Start exposes ClearExit under this name, and OnExit cancels and schedules it by the same name,
// so the three must agree.
constexpr const char* clear_exit_operation = "ClearExit";
// The longest reason shown under a failure's text: a plugin's message may be long.
constexpr std::size_t max_reason_length = 60;

const char* const not_loaded_text = "Ffmpeg is not loaded.";
const char* const not_picked_text = "Not get music file";
const char* const not_converted_text = "Can not convert audio.";
const char* const no_level_text = "Unsupported audio";

const char* TrueOrFalse(bool value) { return value ? "True" : "False"; }

// The name is used as given, with ".data" added after it: "42" gives "levels/42.data" in the
// private data folder. Callers must pass a single path segment, since a slash in it would lead to
// another folder.
std::string LevelFileNamed(const std::string& name) {
  const fs::path path = Engine::DataFolders::PrivateData() / ("levels/" + name + ".data");
  // A folder that cannot be made (a read-only data folder) only means no cache: the song still plays.
  std::error_code error;
  fs::create_directories(path.parent_path(), error);
  if (error) Log::Warning("no level cache folder: " + path.parent_path().string() + ": " + error.message());
  return path.string();
}

// The reason in a conversion's failure message: the words before its first ": ", when they are few.
std::string ReasonOf(const std::string& message) {
  // Without a ": " find returns npos and substr keeps the whole message. "Bad format: stream 0"
  // gives "Bad format", while a reason of 61 characters or more is dropped whole rather than cut,
  // and the caller then shows its general text alone.
  const std::string reason = message.substr(0, message.find(": "));
  return reason.size() <= max_reason_length ? reason : std::string();
}

// Compares the files themselves, so two spellings of one path match. A failed comparison, as when
// a path names nothing, counts as different files.
bool SameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  return fs::equivalent(a, b, error);
}

void DeleteFile(const std::string& path) {
  std::error_code error;
  // Removing a file that is already gone returns false with no error set, so it passes silently.
  // ConvertedWav relies on this when its file was deleted earlier.
  if (!fs::remove(path, error) && error) Log::Warning("could not delete " + path + ": " + error.message());
}

// A converted WAV, deleted when the analysis that reads it goes, also when it never completes
// (the dialog closed, the lobby gone), so no conversion is left behind.
struct ConvertedWav {
  // Takes over the file at this path: it is deleted when the object goes. Copying is ruled out
  // because the first copy to go would delete the file under the other, so the callbacks share one
  // object through a shared_ptr.
  explicit ConvertedWav(std::string path) : path(std::move(path)) {}
  ConvertedWav(const ConvertedWav&) = delete;
  ConvertedWav& operator=(const ConvertedWav&) = delete;
  ~ConvertedWav() { DeleteFile(path); }
  const std::string path;
};

}  // namespace

void LobbyScene::Start() {
  GetRuntime().Time().SetTimeScale(1.0f);
  if (auto* toggle = audioMulteTg.Get()) {
    // The toggle means mute, the reverse of the saved switch. It is set before the listener is
    // added and without notifying, so showing the saved state does not write it back.
    toggle->SetIsOnWithoutNotify(!GameData::Instance().GetSound());
    toggle->onValueChanged.AddListener([this](bool mute) { OnAudio(mute); });
  }
  // The pairs hold references to the handle fields and live only as long as this call. Each
  // listener therefore copies the member pointer and keeps nothing of the array.
  const std::pair<Engine::Handle<Engine::UI::Button>&, void (LobbyScene::*)()> wiring[] = {
      {rateBtn, &LobbyScene::OnRate},
      {shareBtn, &LobbyScene::OnShare},
      {feedBackBtn, &LobbyScene::OnFeedback},
      {privacyBtn, &LobbyScene::OnPrivacyBtnClick},
      {selectMusicBtn, &LobbyScene::OnSelectMusic},
      {loadingCloseBtn, &LobbyScene::OnCloseLoading}};
  for (const auto& wire : wiring) {
    const auto operation = wire.second;
    if (auto* b = wire.first.Get()) b->onClick.AddListener([this, operation] { (this->*operation)(); });
  }
  Expose(clear_exit_operation, [this] { ClearExit(); });
  PelkGame::Framework::EventCentre::Instance().AddListener(
      PelkGame::Framework::Listener<SoundEvt>::Bind<&LobbyScene::OnSoundEvt>(*this));
}

void LobbyScene::OnDestroy() {
  // The listener is bound to this object, so it must leave the event centre before the object
  // goes. The binding is built again here with the same method and object as in Start, since no
  // handle to it was kept.
  PelkGame::Framework::EventCentre::Instance().RemoveListener(
      PelkGame::Framework::Listener<SoundEvt>::Bind<&LobbyScene::OnSoundEvt>(*this));
}

void LobbyScene::OnSoundEvt(const SoundEvt* e) {
  // Setting the toggle without notifying keeps this from calling OnAudio, which would set the
  // sound switch again from inside its own event.
  if (auto* toggle = audioMulteTg.Get()) toggle->SetIsOnWithoutNotify(!e->on);
}

void LobbyScene::Update() {
  const Engine::Input& input = GetRuntime().GetInput();
  const bool escape = input.GetKeyDown(Engine::KeyCode::Escape);
  const bool padBack = input.GetGamepadButtonDown(Engine::GamepadButton::Back);
  if (busy) {
    // A page over the lobby (the song browser) has the keys first.
    if (!PageOpen() && (escape || padBack || input.GetGamepadButtonDown(Engine::GamepadButton::B))) OnCloseLoading();
  } else if ((escape || padBack) && !PageOpen()) {
    OnExit();
  }
  if (PageOpen()) return;
  // Each file goes through BeginPick, which sets busy on the first one that starts, so the rest
  // are turned away there. If a file fails at once, Fail clears busy and the next one in the same
  // drop gets its turn.
  for (const Engine::Input::DroppedFile& dropped : input.DroppedFiles()) OnOpenAudioFile(dropped.path.string());
}

void LobbyScene::LateUpdate() {
  // The weak pointer locks only while something still holds the builder. At other times, such as
  // during a conversion, the bar is left to whoever else sets it.
  if (const auto builder = analysis.lock()) ShowShare(builder->GetProgress().Share());
}

bool LobbyScene::PageOpen() const {
  // A page (the song browser, the privacy page) lies over the lobby on a canvas sorted above it,
  // and closes itself on Escape.
  const Engine::GameObject* own = GetRuntime().FindObject(canvas_object);
  const auto* ownCanvas = own ? own->GetComponent<Engine::UI::Canvas>() : nullptr;
  const int ownOrder = ownCanvas ? ownCanvas->SortingOrder() : 0;
  const Engine::Scene& scene = GetRuntime().ActiveScene();
  for (std::size_t i = 0; i < scene.RootCount(); ++i) {
    const Engine::GameObject& root = scene.GetRoot(i);
    const auto* canvas = root.GetComponent<Engine::UI::Canvas>();
    // The order must be strictly greater: with the lobby's canvas at 0, an active root canvas at
    // 10 counts as a page and another at 0 does not. Only canvases on root objects are looked at,
    // so one nested deeper goes unnoticed.
    if (canvas && root.IsActiveInHierarchy() && canvas->SortingOrder() > ownOrder) return true;
  }
  return false;
}

void LobbyScene::Message(const std::string& content) {
  Toast::Show(GetRuntime(), template_2seconds_bottom_toast, content);
}

void LobbyScene::Fail(const std::string& content) {
  Message(content);
  ShowLoading(false);
  busy = false;
}

void LobbyScene::ShowLoading(bool shown) {
  if (auto* dialog = loadingDialog.Get()) dialog->SetActive(shown);
}

void LobbyScene::ShowStage(const char* text, bool withBar) {
  if (auto* line = loadingText.Get()) line->SetText(text);
  if (auto* bar = loadingBar.Get()) {
    // The bar is emptied before it is shown, so the share reached by the previous stage does not
    // appear under the new text.
    bar->SetFillAmount(0.0f);
    bar->GetGameObject().SetActive(withBar);
  }
}

void LobbyScene::ShowShare(float share) {
  if (auto* bar = loadingBar.Get()) bar->SetFillAmount(share);
}

void LobbyScene::OnCloseLoading() {
  if (!busy) return;
  Log::Info("loading closed");
  // Every routine the lobby hosts belongs to the pick. Ending them drops the conversion's result
  // object and the analysis with its converted WAV; the cache is written only once a level came.
  StopAllRoutines();
  ShowLoading(false);
  busy = false;
}

void LobbyScene::OnSelectMusic() {
  BeginPick("select music", [](AndroidNative& native) {
    Log::Info("start select audio file");
    native.SelectAudio();
  });
}

void LobbyScene::OnOpenAudioFile(const std::string& path) {
  // Capturing the path by reference works because BeginPick calls this before it returns and does
  // not store it.
  BeginPick("open " + path, [&path](AndroidNative& native) {
    Log::Info("open audio file " + path);
    native.OpenAudio(path);
  });
}

void LobbyScene::OnPlayDemoSong() { OnOpenAudioFile(demoSongFile); }

// A missing converter is reported before busy is looked at, so every later step of a pick may use
// GameContext::androidNative without testing it. Both early returns leave the dialog and a pick
// already under way as they were.
void LobbyScene::BeginPick(const std::string& what, const std::function<void(AndroidNative&)>& ask) {
  bool loaded = false;
  try {
    // No bridge when the plugin's classes were missing at set-up: no converter either.
    loaded = GameContext::androidNative && GameContext::androidNative->IsFFmpegLoaded();
  } catch (const std::exception& error) {
    Log::Error(std::string("IsFFmpegLoaded failed: ") + error.what());
  }
  if (!loaded) {
    Message(not_loaded_text);
    return;
  }
  if (busy) {
    Log::Info(what + " ignored: a song is being prepared");
    return;
  }
  // Set before the plugin is asked, so from here each way out has to clear it. A throw from the
  // ask goes through Fail, which does that and hides the dialog just shown.
  busy = true;
  ShowStage(waiting_text, false);
  // Nobody yet: the song is known once it is picked.
  if (auto* line = loadingSongText.Get()) line->SetText("");
  ShowLoading(true);
  try {
    ask(*GameContext::androidNative);
  } catch (const std::exception& error) {
    Log::Error(what + " failed: " + error.what());
    Fail(not_picked_text);
    return;
  }
  StartRoutine(SelectAudioTask());
}

float LobbyScene::PollSeconds() const { return pacedAnalysis ? poll_seconds : 0.0f; }

Engine::Routine LobbyScene::SelectAudioTask() {
  // The wait is made once, so a change of pacedAnalysis during a pick does not alter its polling.
  // The first status is read one wait after the plugin was asked.
  const Engine::WaitForSeconds wait(PollSeconds());
  co_yield wait;
  AndroidNative& native = *GameContext::androidNative;
  while (true) {
    std::int32_t status = 0;
    std::string uri;
    std::string file;
    try {
      status = native.GetSelectAudioTaskStatus();
      Log::Info("select file status " + std::to_string(status));
      if (status == AndroidNative::task_status_success) {
        uri = native.GetSelectedUri();
        file = native.GetAudioFile();
      }
    } catch (const std::exception& error) {
      Log::Error(std::string("reading the pick failed: ") + error.what());
      Fail(not_picked_text);
      co_return;
    }
    if (status == AndroidNative::task_status_success) {
      Engine::StageTimes::Mark("picked");
      OnGetAudioFile(uri, file);
      co_return;
    }
    // Any status other than success or failure keeps the loop going, with no limit on time: a
    // picker left open is waited for until it answers or OnCloseLoading stops the routine.
    if (status == AndroidNative::task_status_failed) {
      Fail(not_picked_text);
      co_return;
    }
    co_yield wait;
  }
}

void LobbyScene::OnGetAudioFile(const std::string& audioUri, const std::string& audioFile) {
  goToPlayAudioFile = audioFile;
  const std::string name = audioUri.substr(audioUri.find_last_of('/') + 1);
  // The cache name comes from outside: it must stay a plain name inside the levels folder.
  if (name == "." || name == ".." || name.empty()) {
    Log::Warning("malformed URI: " + audioUri);
    Fail(not_picked_text);
    return;
  }
  // The key must be set before IdentifySong, which looks the song up by it. The attacks are
  // cleared because they may still be those of the previous pick.
  goToPlaySongKey = name;
  IdentifySong(audioFile);
  goToPlayAttacks.reset();
  const std::string levelFile = FindLevelFileWithUri(audioUri);
  if (fs::exists(levelFile)) {
    StartRoutine(ReadLevelTask(levelFile, audioUri, audioFile));
    return;
  }
  MakeLevel(levelFile, audioUri, audioFile);
}

// The strings are taken by value because the routine can wait a frame, by which time the caller's
// strings may be gone.
Engine::Routine LobbyScene::ReadLevelTask(std::string levelFile, std::string audioUri, std::string audioFile) {
  ShowStage(reading_text, false);
  // The read itself takes no time to speak of; on the phone one frame lets the dialog say what
  // happens.
  if (pacedAnalysis) co_yield Engine::WaitFrame{};
  std::shared_ptr<LevelData> cached;
  // The callback runs inside this call, so it may write to the local. A false result means the
  // saved file was rejected and deleted, and the song is then made into a level as if it had never
  // been saved.
  if (!DecodeLevelTask(levelFile, [&cached](auto level) { cached = level; })) {
    MakeLevel(levelFile, audioUri, audioFile);
    co_return;
  }
  goToPlayAttacks = PickAttacks::Load(levelFile, *cached);
  // A saved level is played at once if its attacks were loaded too, or if none are wanted.
  // Otherwise it goes on to MakeLevel, where the audio is analysed again for its onsets alone and
  // the level itself is kept.
  if (goToPlayAttacks || !PickAttacks::Wanted()) {
    GoPlayScene(cached);
    co_return;
  }
  MakeLevel(levelFile, audioUri, audioFile, cached);
}

// The strings and the cached level are copied into the callbacks, which run after this method has
// returned. A non-null cached level is passed down both branches and tells OnGetLevelData not to
// write the level file again.
void LobbyScene::MakeLevel(const std::string& levelFile, const std::string& audioUri, const std::string& audioFile,
                           std::shared_ptr<LevelData> cached) {
  const std::string ext = fs::path(audioFile).extension().string();
  Log::Info(audioUri);
  Log::Info(audioFile);
  Log::Info(ext);
  if (AnalysisRoad::AnalysedAsItIs(audioFile)) {
    createLevelRoutine = StartRoutine(CreateLevelTask(
        audioFile, levelFile,
        [this, levelFile, cached](auto level) { OnGetLevelData(levelFile, level, cached != nullptr); }, cached));
    return;
  }
  convertToWavRoutine =
      StartRoutine(ConvertToWavTask(audioFile, [this, levelFile, audioFile, cached](bool succeed, std::string content) {
        Log::Info(std::string("convert result ") + TrueOrFalse(succeed));
        if (!succeed) {
          Log::Warning("the conversion failed: " + content);
          const std::string reason = ReasonOf(content);
          Fail(reason.empty() ? std::string(not_converted_text) : not_converted_text + std::string("\n") + reason);
          return;
        }
        std::shared_ptr<ConvertedWav> converted;
        // The converter may answer with the picked file itself. Then converted stays null and
        // nothing is deleted, since that is the user's song and the file the play scene will open.
        if (!SameFile(content, audioFile)) converted = std::make_shared<ConvertedWav>(content);
        createLevelRoutine = StartRoutine(CreateLevelTask(
            content, levelFile,
            [this, levelFile, converted, cached](auto level) {
              // Deletes the WAV as soon as the analysis is done, before the play scene is started.
              // The destructor tries again later and finds nothing to delete; it matters when the
              // routine is stopped before reaching this callback.
              if (converted) DeleteFile(converted->path);
              OnGetLevelData(levelFile, level, cached != nullptr);
            },
            cached));
      }));
}

// The last segment keeps its extension, whereas the file path version drops it: "a/song.mp3" gives
// "song.mp3.data" here and "song.data" there. The two are therefore not interchangeable for
// finding a saved level.
std::string LobbyScene::FindLevelFileWithUri(const std::string& audioUri) {
  return LevelFileNamed(audioUri.substr(audioUri.find_last_of('/') + 1));
}

std::string LobbyScene::FindLevelFileWithFilePath(const std::string& audioFile) {
  return LevelFileNamed(fs::path(audioFile).stem().string());
}

bool LobbyScene::DecodeLevelTask(const std::string& levelFile, const LevelCompletion& onComplete) {
  Log::Info("decode level data from level file");
  if (AttackFile::Contradicts(levelFile)) {
    Log::Warning("level cache cut short or replaced since its attacks were found, analysing again: " + levelFile);
    DeleteFile(levelFile);
    return false;
  }
  auto level = std::make_shared<LevelData>();
  LevelReader reader;
  try {
    LevelFile::CheckWhole(levelFile);
    reader.Open(levelFile);
  } catch (const std::exception& error) {
    Log::Warning(std::string("unreadable level cache, analysing again: ") + error.what());
    DeleteFile(levelFile);
    return false;
  }
  std::vector<float> values = reader.ReadData();
  // The version is taken while the reader is still open. It travels with the level because
  // OnGetLevelData writes it into the header of a new level file.
  const int version = reader.GetHeader().version;
  reader.Close();
  if (values.empty()) {
    Log::Warning("empty level cache, analysing again: " + levelFile);
    DeleteFile(levelFile);
    return false;
  }
  level->SetLevel(std::move(values));
  level->verstion = version;
  if (onComplete) onComplete(level);
  return true;
}

Engine::Routine LobbyScene::ConvertToWavTask(std::string audioFile, ConvertCompletion onComplete) {
  const Engine::WaitForSeconds wait(PollSeconds());
  Log::Info("start convert audio to wav");
  ShowStage(converting_text, true);
  ConvertResult result;
  std::int32_t state = ConvertResult::result_processing;
  std::string content;
  // Turns false at the first progress call that throws, so a plugin without that call is asked
  // once and logs one warning instead of one per poll. The conversion itself goes on without a
  // moving bar.
  bool progressKnown = true;
  try {
    result = GameContext::androidNative->ConvertToWav(audioFile);
  } catch (const std::exception& error) {
    Log::Error(std::string("ConvertToWav failed: ") + error.what());
    Fail(not_converted_text);
    co_return;
  }
  while (true) {
    try {
      state = result.GetResult();
      if (state == ConvertResult::result_succeed) content = result.GetPath();
      if (state == ConvertResult::result_failed) content = result.GetFailedMessage();
    } catch (const std::exception& error) {
      Log::Error(std::string("polling the conversion failed: ") + error.what());
      Fail(not_converted_text);
      co_return;
    }
    if (state == ConvertResult::result_succeed || state == ConvertResult::result_failed) break;
    if (progressKnown) {
      try {
        // A negative share means no figure to show, and the bar stays where it was.
        if (const float share = result.GetProgress(); share >= 0.0f) ShowShare(share);
      } catch (const std::exception& error) {
        // Not among the plugin's fixed calls: a plugin without it converts all the same.
        Log::Warning(std::string("no conversion progress: ") + error.what());
        progressKnown = false;
      }
    }
    co_yield wait;
  }
  if (state == ConvertResult::result_succeed) Engine::StageTimes::Mark("converted");
  // Content is the WAV's path after a success and the plugin's message after a failure. Exceptions
  // from starting or polling do not come this way: they have already ended the pick through Fail.
  if (onComplete) onComplete(state == ConvertResult::result_succeed, std::move(content));
}

Engine::Routine LobbyScene::CreateLevelTask(std::string wavFile, std::string levelFile, LevelCompletion onComplete,
                                            std::shared_ptr<LevelData> cached) {
  Log::Info(cached ? "start finding attacks" : "start create level");
  ShowStage(analysing_text, true);
  // The routine's own pointer keeps the builder alive across its waits, and the analysis field
  // only watches it. Stopping the routine thus releases the builder and ends the bar's updates.
  const auto builder = std::make_shared<LevelBuilder>();
  analysis = builder;
  std::shared_ptr<LevelData> level;
  try {
    // Unpaced, the work is bounded by time: 4000 microseconds is about a quarter of the 16.7 ms
    // frame at 60 Hz. Paced, it is bounded by a number of the song's frames instead.
    const LevelBuilder::Pace pace = pacedAnalysis ? LevelBuilder::ten_frames : LevelBuilder::Pace{0, analysis_budget};
    if (cached) {
      co_yield builder->Build(LevelBuilder::OpenFile(wavFile), LevelBuilder::Work::onsets, pace);
    } else {
      co_yield builder->Build(wavFile, levelFile, pace);
    }
    // Set only once Build has finished, so an exception leaves level null even when a cached level
    // was given. The callback below runs in both cases, and OnGetLevelData turns the null into a
    // failure message.
    level = cached ? cached : builder->GetResult();
    analysedOnsets = builder->GetOnsets();
    if (level) Engine::StageTimes::Mark("analysed");
  } catch (const std::exception& error) {
    Log::Error(std::string("the analysis failed: ") + error.what());
  }
  if (onComplete) onComplete(level);
}

void LobbyScene::OnGetLevelData(const std::string& levelFile, const std::shared_ptr<LevelData>& levelData,
                                bool cached) {
  Log::Info(std::string("get level data ") + TrueOrFalse(levelData != nullptr));
  if (!levelData) {
    Fail(no_level_text);
    return;
  }
  // Tells whether the level file is on disk. It stays false when writing fails, and the attacks
  // are then not saved, as they would lie beside a missing or partial level.
  bool inCache = cached;
  if (!cached) {
    try {
      LevelWriter writer;
      writer.Open(levelFile);
      writer.Write(LevelHeader{levelData->verstion});
      writer.WriteData(levelData->data);
      writer.close();
      inCache = true;
      Engine::StageTimes::Mark("cached");
    } catch (const std::exception& error) {
      // The level is in memory: the play goes on, and the song is analysed again next time.
      Log::Error(std::string("could not write the level cache: ") + error.what());
    }
  }
  // The attacks are found from the onsets CreateLevelTask has just stored, so this must follow
  // that analysis. The level file is written first and the attacks after it, because
  // DecodeLevelTask later checks the one against the other.
  goToPlayAttacks = PickAttacks::Find(*levelData, analysedOnsets);
  if (inCache) PickAttacks::Save(levelFile, *levelData, *goToPlayAttacks);
  GoPlayScene(levelData);
}

void LobbyScene::IdentifySong(const std::string& audioFile) {
  goToPlaySong = {goToPlaySongKey, "", ""};
  // The same key is the same bytes, so the same tags.
  if (const std::optional<RecentSongs::Song> known = RecentSongs::Instance().Find(goToPlaySongKey)) {
    goToPlaySong.title = known->title;
    goToPlaySong.artist = known->artist;
  } else {
    try {
      const AndroidNative::SongTags tags = GameContext::androidNative->ReadTags(audioFile);
      goToPlaySong.title = tags.title;
      goToPlaySong.artist = tags.artist;
    } catch (const std::exception& error) {
      Log::Warning(std::string("no tags: ") + error.what());
    }
  }
  if (goToPlaySong.title.empty()) {
    // Also reached when the tags were read but held no title, and an artist found there is kept.
    // For "music/Blue.mp3" the title becomes "Blue".
    goToPlaySong.title = SameFile(audioFile, demoSongFile) ? demo_song_title : fs::path(audioFile).stem().string();
  }
  if (auto* line = loadingSongText.Get()) {
    line->SetText(goToPlaySong.artist.empty() ? goToPlaySong.title : goToPlaySong.title + " - " + goToPlaySong.artist);
  }
}

void LobbyScene::GoPlayScene(const std::shared_ptr<LevelData>& levelData) {
  Log::Info("go to play ...");
  busy = false;
  // Without a level nothing is remembered, but the play scene is still started. The file recorded
  // is the picked one, so a later replay does not depend on a converted WAV that has been deleted.
  if (levelData) {
    RecentSongs::Instance().Played({goToPlaySongKey, goToPlayAudioFile, goToPlaySong.title, goToPlaySong.artist,
                                    levelData->GetDuration(), GameData::Instance().Now()});
  }
  PlayHandOver::Play(GetRuntime(), goToPlayAudioFile, levelData, goToPlaySong, goToPlayAttacks);
}

void LobbyScene::PlayCells(std::int32_t count) {
  QuickStartSong song = QuickStartSong::Pick(RecentSongs::Instance(), demoSongFile, &FindLevelFileWithUri);
  // With no level there is no song to name, so the demo title is shown with an empty key and
  // artist.
  if (!song.level) song.identity = {"", demo_song_title, ""};
  Log::Info("quick start of " + std::to_string(count) + " balls: " + song.file);
  PlayHandOver::PlayCells(GetRuntime(), count, song.file, std::move(song.level), song.identity, song.attacks);
}

void LobbyScene::OnRandomGame() { PlayCells(Engine::Random::Range(randomRange.x, randomRange.y)); }

void LobbyScene::OnCustomGame() {
  Engine::UI::InputField* field = customCountIf.Get();
  const std::string text = field ? field->GetText() : std::string();
  if (text.empty()) {
    auto* rect = field ? field->GetComponent<Engine::UI::RectTransform>() : nullptr;
    auto* tweens = GetRuntime().FindSystem<Engine::Tween::TweenEngine>();
    if (!rect || !tweens) return;
    // The layout places a widget by its anchored position, so that is what shakes.
    auto path = std::make_shared<std::vector<Engine::Vector3>>();
    Engine::Tween::ShakePath::Build({shake_seconds, Engine::Vector3(shake_strength, shake_strength, shake_strength),
                                     shake_vibrato, shake_randomness, true},
                                    *path);
    // Each step sets the position to this resting point plus an offset, rather than adding to the
    // last position, so the offsets do not build up.
    const Engine::Vector2 rest = rect->AnchoredPosition();
    // The tween outlives this call. Its callback therefore shares ownership of the path and looks
    // the field up through a handle each time, doing nothing once the field is gone. Linear easing
    // makes t run evenly along the path.
    tweens
        ->Float(*rect, 0.0f, 1.0f, shake_seconds,
                [rect = Engine::Handle<Engine::UI::RectTransform>(*rect), rest, path](float t) {
                  const Engine::Vector3 offset = Engine::Tween::ShakePath::Sample(*path, t);
                  if (auto* r = rect.Get())
                    r->SetAnchoredPosition(Engine::Vector2(rest.x + offset.x, rest.y + offset.y));
                })
        .SetEase(Engine::Tween::Ease::Linear);
    return;
  }
  std::int32_t n = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  // The whole text must be one number that fits 32 bits, or the press does nothing. "12a" stops at
  // the "a", and "99999999999" is out of range.
  if (error != std::errc() || end != text.data() + text.size()) return;
  // A larger number is lowered to the limit instead of refused: with a limit of 50, "120" plays 50
  // and "12" plays 12.
  PlayCells(std::min(custom_max_count, n));
}

void LobbyScene::OnAudio(bool mute) { GameData::Instance().SetSound(!mute); }

void LobbyScene::OnPrivacyBtnClick() {
  const Java::JavaObject activity = AndroidNative::GetEnginePlayerActivity();
  const Java::JavaClass privacyClass = Java::FindClass(privacy_activity_class);
  const Java::JavaObject intent = Java::New(Java::FindClass(intent_class));
  // Names the activity's class directly, so Android starts that one without matching other apps.
  // setClass returns the same intent, so its result is not kept, but the object return type is
  // still needed to find the Java method.
  Java::Call<Java::JavaObject>(intent, "setClass", activity, privacyClass);
  Java::Call<void>(activity, "startActivity", intent);
}

void LobbyScene::OnExit() {
  const auto now = GetRuntime().Monotonic().Now();
  // A press a window or more after the last first press counts as a first press again.
  if (!firstClick && now - first < std::chrono::milliseconds(exit_window_ms)) {
    Log::Info("exit");
    GetRuntime().Quit();
    return;
  }
  firstClick = false;
  first = now;
  if (auto* canvas = GetRuntime().FindObject(canvas_object)) template_exitToast.Instantiate(canvas->GetTransform());
  // A clear still pending from an earlier press is dropped first. Otherwise it would run partway
  // through the new window, and a quick second press would count as a first one.
  CancelInvoke(clear_exit_operation);
  Invoke(clear_exit_operation, clear_exit_seconds);
}

void LobbyScene::ClearExit() { firstClick = true; }

void LobbyScene::Exit() { GetRuntime().Quit(); }

void LobbyScene::OnRate() {}

void LobbyScene::OnShare() {}

void LobbyScene::OnFeedback() {}

}  // namespace Pelk::Vexlo
