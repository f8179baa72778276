/*
 * Drives the game through queued input and timed steps, so a benchmark can measure the way from
 * the lobby to the play scene. Input is only pushed here; it takes effect in a later step, which
 * is why pushes alternate with Frame(). ChooseInBrowser() has to succeed before Pick(), since
 * Pick() merely sends Enter to whatever is chosen. The log sink and Pick() share analysisStart,
 * which links the analysis's log line to a frame number.
 */
#include "LobbyRoad.h"

#include <algorithm>
#include <string_view>
#include <thread>

#include "lobby/LobbySceneBuilder.h"
#include "platform/core/input/InputEvent.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/object/Scene.h"
#include "platform/java/JavaEnvironment.h"
#include "platform/plugin/picker/FolderEntry.h"
#include "platform/plugin/picker/SongBrowser.h"
#include "platform/ui/layout/RectTransform.h"
#include "play/VexloSceneBuilder.h"

namespace VexloBench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Engine::InputEvent;

constexpr const char* browser_object = "SongBrowser";
// The lobby's line as its analysis routine starts.
constexpr std::string_view analysis_line = "start create level";
// A scan of a folder of one song takes milliseconds; this bounds a browser that never lists it.
constexpr auto listing_limit = std::chrono::seconds(10);

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

}  // namespace

LobbyRoad::LobbyRoad(const fs::path& convertedFolder, float frameTime, Pace pace, bool paced)
    : plugin(registry, runtime, convertedFolder), frameTime(frameTime), pace(pace) {
  // consoleWas has already read the old setting, because member initializers run before this body.
  Engine::Log::SetConsoleEnabled(false);
  // Only the main thread logs the analysis's start, so the frame count is read where it is written.
  sink = Engine::Log::AddSink([this](Engine::LogLevel, std::string_view line) {
    if (line == analysis_line) analysisStart = runtime.Time().FrameCount();
  });
  Engine::Java::JavaEnvironment::SetCurrent(&registry);
  Pelk::Vexlo::LobbySceneBuilder::Register(runtime, {}, {.pacedAnalysis = paced});
  Pelk::Vexlo::VexloSceneBuilder::Register(runtime);
}

LobbyRoad::~LobbyRoad() {
  // Objects go first, while the Java environment they may still use is set. The sink captures
  // this, so it has to be removed before the members it reads are gone.
  runtime.DestroyAllObjects();
  Engine::Java::JavaEnvironment::SetCurrent(nullptr);
  Engine::Log::RemoveSink(sink);
  Engine::Log::SetConsoleEnabled(consoleWas);
}

std::chrono::steady_clock::time_point LobbyRoad::Frame() {
  if (pace == Pace::RealTime) {
    std::this_thread::sleep_until(nextFrame);
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(frameTime));
    // With a 16 ms period, a frame due at 100 ms sets the next for 116. If that one only gets to
    // start at 150, the later of 132 and 150 is kept, so the schedule moves to the present and
    // missed frames are not made up in a burst.
    nextFrame = std::max(nextFrame + period, Clock::now());
  }
  const auto start = Clock::now();
  runtime.Step(frameTime);
  return start;
}

void LobbyRoad::Press(Engine::KeyCode key) {
  // Press and release are queued together, so both are waiting when the next step begins.
  for (const bool pressed : {true, false}) runtime.GetInput().Push(InputEvent::Key{key, pressed});
}

bool LobbyRoad::InPlay() {
  return runtime.ActiveScene().Find(Pelk::Vexlo::VexloSceneBuilder::controller_name) != nullptr;
}

bool LobbyRoad::ChooseInBrowser(const fs::path& song) {
  runtime.LoadScene(Pelk::Vexlo::LobbySceneBuilder::path);
  // This step lets the lobby be built before the button and its screen bounds are looked up.
  Frame();
  const Engine::GameObject* button = runtime.FindObject(Pelk::Vexlo::LobbySceneBuilder::select_music_name);
  if (!button) return false;
  runtime.GetInput().Push(
      InputEvent::PointerMove{button->GetComponent<Engine::UI::RectTransform>()->ScreenBounds().Center()});
  runtime.GetInput().Push(InputEvent::PointerButton{0, true});
  Frame();
  runtime.GetInput().Push(InputEvent::PointerButton{0, false});
  Frame();

  const auto giveUp = Clock::now() + listing_limit;
  while (Clock::now() < giveUp) {
    const Engine::GameObject* object = runtime.FindObject(browser_object);
    const auto* browser = object ? object->GetComponent<Engine::Plugin::SongBrowser>() : nullptr;
    if (!browser) return false;
    const auto& lines = browser->Lines();
    // The search is repeated on each pass because the lines can grow or shift while the folder is
    // read. Paths are compared as written, so song must be spelled as the browser lists it.
    const auto line = std::find_if(lines.begin(), lines.end(), [&song](const Engine::Plugin::FolderEntry& entry) {
      return entry.kind == Engine::Plugin::FolderEntry::Kind::Song && entry.path == song;
    });
    if (line != lines.end()) {
      const auto wanted = static_cast<std::size_t>(line - lines.begin());
      if (browser->Chosen() == wanted) return true;
      // One key per frame, then Chosen() is read again: with 2 chosen and 5 wanted, DownArrow is
      // sent.
      Press(browser->Chosen() < wanted ? Engine::KeyCode::DownArrow : Engine::KeyCode::UpArrow);
    }
    Frame();
  }
  return false;
}

LobbyRoad::Trip LobbyRoad::Pick(std::chrono::seconds giveUp) {
  Trip trip;
  // Zero stands for no analysis seen, so a start left from an earlier pick cannot count.
  analysisStart = 0;
  Press(Engine::KeyCode::Return);
  Clock::time_point start;
  const auto limit = Clock::now() + giveUp;
  bool built = false;
  while (Clock::now() < limit) {
    // The clock starts when the pick's frame does, once its pace lets it begin.
    const auto begins = Frame();
    if (trip.frames++ == 0) start = begins;
    trip.longestFrameSeconds = std::max(trip.longestFrameSeconds, SecondsSince(begins));
    // The play scene is built at the end of the frame that loads it; its first frame is the next one.
    if (built) {
      trip.played = true;
      break;
    }
    built = InPlay();
    // Both end frames count: an analysis starting in frame 120 with the play scene found after
    // frame 150 gives 31.
    if (built && analysisStart > 0)
      trip.analysisFrames = static_cast<int>(runtime.Time().FrameCount() - analysisStart + 1);
  }
  // Set on a timeout too, where played stays false. The limit is checked between frames, so a long
  // frame can overrun it.
  trip.seconds = SecondsSince(start);
  return trip;
}

}  // namespace VexloBench
