#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Screenshot.h"
#include "SongFixture.h"
#include "XServer.h"
#include "platform/core/object/Component.h"
#include "platform/core/object/GameObject.h"
#include "platform/java/JavaRegistry.h"
#include "platform/plugin/picker/PageLayout.h"
#include "platform/plugin/picker/PickerClasses.h"
#include "platform/plugin/picker/SongBrowser.h"
#include "platform/sdl/DesktopRunner.h"
#include "platform/ui/layout/Canvas.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/Image.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace {

using Engine::GameObject;
using Engine::Plugin::SongBrowser;
using VexloTest::Screenshot;

// Opens the browser in the first frame, once the window is there: a scan's worker running while SDL
// starts its video (which may fork to reach D-Bus) can leave the forked child stuck on a lock. Once
// the browser has read its folder, notes where its first rows and the second row's length column are
// on the screen, takes the screenshot and ends the run; it gives up after ten seconds.
class RowWatcher : public Engine::Component {
 public:
  RowWatcher(std::string file, std::function<void()> open) : file(std::move(file)), open(std::move(open)) {}

  std::vector<Engine::UI::Rect> rows;
  std::optional<Engine::UI::Rect> length;

 protected:
  void Update() override {
    if (++frame == 1) open();
    if (!rows.empty() || frame > give_up_frames) {
      GetRuntime().Quit();
      return;
    }
    GameObject* object = GetRuntime().FindObject("SongBrowser");
    const auto* browser = object ? object->GetComponent<SongBrowser>() : nullptr;
    // From the third frame on, the browser has been laid out.
    if (!browser || frame < 3 || browser->Status().starts_with("Reading")) return;
    for (std::size_t i = 0; i < object->ChildCount(); ++i) {
      GameObject& panel = object->GetChild(i);
      for (std::size_t k = 0; k < panel.ChildCount(); ++k) {
        GameObject& row = panel.GetChild(k);
        if (row.Name() != "Row") continue;
        rows.push_back(row.GetComponent<Engine::UI::RectTransform>()->ScreenBounds());
        for (std::size_t c = 0; rows.size() == 2 && c < row.ChildCount(); ++c)
          if (row.GetChild(c).Name() == "Length")
            length = row.GetChild(c).GetComponent<Engine::UI::RectTransform>()->ScreenBounds();
      }
    }
    GetRuntime().CaptureScreenshot(file);
  }

 private:
  static constexpr int give_up_frames = 600;
  std::string file;
  std::function<void()> open;
  int frame = 0;
};

TEST(PickerWindowTest, TheBrowserIsDrawnOverTheSceneWithItsChoiceAndTheSongsLength) {
  const VexloTest::ScopedEnv audioDriver("SDL_AUDIODRIVER", "dummy");
  VexloTest::XServer server;
  ASSERT_FALSE(server.Display().empty());
  VexloTest::TempDir home;
  std::filesystem::create_directories(home.Path() / "Music");
  VexloTest::WriteWav(home.File("Music/song.wav"), 44100, 2, VexloTest::TestSong(44100, 2, 2.0));
  const VexloTest::ScopedEnv homeVariable("HOME", home.Path().string());
  const VexloTest::ScopedEnv configVariable("XDG_CONFIG_HOME", std::nullopt);
  const std::string file = home.File("picker.png");

  Engine::Sdl::RunnerSettings settings;
  settings.windowTitle = "Picker";
  Engine::Sdl::DesktopRunner runner(settings);
  const char* arguments[] = {"picker", "--no-vsync"};
  ASSERT_EQ(runner.Parse(2, arguments), std::nullopt);
  Engine::Java::JavaRegistry registry;
  const auto classes = Engine::Plugin::PickerClasses::Register(registry, runner.GetHost().GetRuntime());
  // A bright scene under the browser, which its panel must hide whole.
  Engine::GameObject& scene = runner.GetHost().GetRuntime().CreateObject("Scene");
  scene.AddComponent<Engine::UI::Canvas>();
  auto& red = Engine::UI::RectTransform::CreateChildAt(scene, "Red", {0.0f, 0.0f, 1280.0f, 720.0f})
                  .AddComponent<Engine::UI::Image>();
  red.SetColor({1.0f, 0.0f, 0.0f});
  auto& watcher = runner.GetHost().GetRuntime().CreateObject("watcher").AddComponent<RowWatcher>(
      file, [&classes] { classes->Picker().ChooseFile(); });
  ASSERT_EQ(runner.Run(), Engine::Sdl::DesktopRunner::exit_ok);

  const Screenshot shot(file);
  ASSERT_TRUE(shot.IsWindowSized());
  ASSERT_GE(watcher.rows.size(), 3u);
  ASSERT_TRUE(watcher.length);
  // The way up is chosen; the song's row below it shows its length in light text.
  const auto middle = [](const Engine::UI::Rect& r) {
    return std::pair{static_cast<int>(r.Center().x), static_cast<int>(r.Center().y)};
  };
  const auto [upX, upY] = middle(watcher.rows[0]);
  shot.ExpectPixel(upX, upY, SongBrowser::chosen_row_color);
  const auto [songX, songY] = middle(watcher.rows[1]);
  shot.ExpectPixel(songX, songY, SongBrowser::row_color);
  EXPECT_GT(shot.Count(*watcher.length, [](const std::uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; }),
            20);
  // The panel right of the scroll bar: its own colour, nothing of the red under it.
  shot.ExpectPixel(1125, 340, Engine::Plugin::PageLayout::panel_color, 1);
  // Rows past the folder's end are not drawn.
  const auto [emptyX, emptyY] = middle(watcher.rows[2]);
  EXPECT_GT(std::abs(shot.At(emptyX, emptyY)[2] - static_cast<int>(SongBrowser::row_color.b * 255)), 3);
}

}  // namespace
