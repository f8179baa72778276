#include "lobby/LobbySceneBuilder.h"

#include <string>
#include <utility>

#include "lobby/AppObjects.h"
#include "lobby/LobbyScene.h"
#include "lobby/Toast.h"
#include "platform/core/io/DataFolders.h"
#include "platform/core/math/Color.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/object/ObjectTemplate.h"
#include "platform/core/object/Scene.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/ui/events/MenuNavigation.h"
#include "platform/ui/layout/Canvas.h"
#include "platform/ui/layout/CanvasGroup.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/InputField.h"
#include "platform/ui/widgets/ProgressBar.h"
#include "platform/ui/widgets/Text.h"
#include "platform/ui/widgets/Toggle.h"

namespace Pelk::Vexlo {

using Engine::Color;
using Engine::GameObject;
using Engine::UI::Rect;

namespace {

constexpr Engine::Vector2 reference_size{1280.0f, 720.0f};
constexpr Color background_color{0.06f, 0.05f, 0.14f};
constexpr Color button_color{0.22f, 0.3f, 0.6f};
constexpr Color main_button_color{0.85f, 0.25f, 0.5f};
constexpr Color field_color{0.12f, 0.12f, 0.2f};
constexpr Color check_color{0.9f, 0.95f, 1.0f};
constexpr Color toast_color{0.0f, 0.0f, 0.0f, 0.75f};
// Opaque, so the buttons it covers do not show through its line and bar.
constexpr Color dialog_color{0.16f, 0.14f, 0.3f};
// Dims the lobby behind the loading dialog.
constexpr Color dim_color{0.0f, 0.0f, 0.0f, 0.55f};
constexpr Color text_color = Color::White();
constexpr int title_font_size = 64;
constexpr int button_font_size = 28;
constexpr int toast_font_size = 24;

// Canvas units from the bottom left: the title on top, the main button under it, the quick starts
// in a row below, the small controls along the bottom.
constexpr Rect title_rect{340.0f, 540.0f, 600.0f, 110.0f};
// The two ways to a song side by side: the player's own, and the demo one press away.
constexpr Rect select_music_rect{240.0f, 400.0f, 380.0f, 100.0f};
constexpr Rect demo_song_rect{660.0f, 400.0f, 380.0f, 100.0f};
constexpr Rect random_rect{240.0f, 270.0f, 260.0f, 80.0f};
constexpr Rect custom_count_rect{560.0f, 270.0f, 160.0f, 80.0f};
constexpr Rect custom_rect{740.0f, 270.0f, 300.0f, 80.0f};
constexpr Rect sound_rect{40.0f, 40.0f, 60.0f, 60.0f};
constexpr Rect sound_label_rect{110.0f, 40.0f, 200.0f, 60.0f};
constexpr Rect privacy_rect{900.0f, 40.0f, 160.0f, 60.0f};
constexpr Rect exit_rect{1080.0f, 40.0f, 160.0f, 60.0f};
constexpr Rect rate_rect{340.0f, 40.0f, 160.0f, 60.0f};
constexpr Rect share_rect{520.0f, 40.0f, 160.0f, 60.0f};
constexpr Rect feedback_rect{700.0f, 40.0f, 160.0f, 60.0f};
constexpr Rect dialog_rect{340.0f, 210.0f, 600.0f, 300.0f};
// Inside the dialog: the line on top, the bar under it, the cancel button at the bottom.
constexpr Rect stage_rect{0.0f, 180.0f, 600.0f, 80.0f};
constexpr Rect bar_rect{50.0f, 125.0f, 500.0f, 30.0f};
constexpr Rect cancel_rect{220.0f, 30.0f, 160.0f, 60.0f};
constexpr Rect toast_rect{390.0f, 120.0f, 500.0f, 70.0f};
constexpr Rect exit_hint_rect{440.0f, 200.0f, 400.0f, 70.0f};
// The toggle's mark inset from its box.
constexpr float check_inset = 10.0f;
// The count field takes up to five digits.
constexpr std::size_t custom_count_digits = 5;

Rect Inside(const Rect& r) { return {0.0f, 0.0f, r.width, r.height}; }

Engine::UI::Image& AddImage(GameObject& parent, const char* name, const Rect& r, Color color) {
  auto& image = Engine::UI::RectTransform::CreateChildAt(parent, name, r).AddComponent<Engine::UI::Image>();
  image.SetColor(color);
  return image;
}

Engine::UI::Text& AddText(GameObject& parent, const char* name, const Rect& r, std::string text, int size) {
  return Engine::UI::RectTransform::CreateChildAt(parent, name, r)
      .AddComponent<Engine::UI::Text>()
      .SetLabel(std::move(text), size, Engine::UI::Text::Alignment::MiddleCenter, text_color);
}

Engine::UI::Button& AddButton(GameObject& parent, const char* name, const Rect& r, const char* caption,
                              Color color = button_color) {
  GameObject& object = AddImage(parent, name, r, color).GetGameObject();
  AddText(object, "Caption", Inside(r), caption, button_font_size);
  return object.AddComponent<Engine::UI::Button>();
}

// A toast: a dark box with one line, faded out through its canvas group.
Engine::ObjectTemplate ToastTemplate(const char* name, const Rect& r, const char* text, float seconds) {
  return Engine::ObjectTemplate(name, [r, text, seconds](GameObject& root) {
    root.AddComponent<Engine::UI::RectTransform>().PlaceAt(r);
    root.AddComponent<Engine::UI::Image>().SetColor(toast_color);
    root.GetComponent<Engine::UI::Image>()->SetRaycastTarget(false);
    auto& group = root.AddComponent<Engine::UI::CanvasGroup>();
    group.SetBlocksRaycasts(false);
    AddText(root, "Text", Inside(r), text, toast_font_size);
    auto& toast = root.AddComponent<Toast>();
    toast.duration = seconds;
    toast.cg = group;
  });
}

}  // namespace

void LobbySceneBuilder::Register(Engine::Runtime& runtime, LobbyOptions options) {
  runtime.RegisterScene(std::string(path), [options](Engine::Scene& scene) { Build(scene, options); });
}

void LobbySceneBuilder::Build(Engine::Scene& scene, LobbyOptions options) {
  AppObjects::Build(scene);

  GameObject& canvasObject = scene.CreateObject("Canvas");
  canvasObject.AddComponent<Engine::UI::Canvas>().SetReferenceResolution(reference_size);
  AddImage(canvasObject, "Background", {0.0f, 0.0f, reference_size.x, reference_size.y}, background_color)
      .SetRaycastTarget(false);
  AddText(canvasObject, "Title", title_rect, "Vexlo", title_font_size);

  auto& lobby = scene.CreateObject(controller_name).AddComponent<LobbyScene>();
  lobby.pacedAnalysis = options.pacedAnalysis;
  lobby.randomRange = {random_min, random_end};
  lobby.custom_max_count = custom_max;
  lobby.selectMusicBtn =
      AddButton(canvasObject, select_music_name, select_music_rect, "Select music", main_button_color);
  lobby.privacyBtn = AddButton(canvasObject, privacy_name, privacy_rect, "Privacy");
  lobby.rateBtn = AddButton(canvasObject, rate_name, rate_rect, "Rate");
  lobby.shareBtn = AddButton(canvasObject, share_name, share_rect, "Share");
  lobby.feedBackBtn = AddButton(canvasObject, feedback_name, feedback_rect, "Feedback");
  for (auto* hidden : {lobby.rateBtn.Get(), lobby.shareBtn.Get(), lobby.feedBackBtn.Get()})
    hidden->GetGameObject().SetActive(false);

  auto& soundBox = AddImage(canvasObject, sound_name, sound_rect, field_color);
  auto& toggle = soundBox.GetGameObject().AddComponent<Engine::UI::Toggle>();
  auto& mark = AddImage(
      soundBox.GetGameObject(), "CheckMark",
      {check_inset, check_inset, sound_rect.width - 2 * check_inset, sound_rect.height - 2 * check_inset}, check_color);
  mark.SetRaycastTarget(false);
  toggle.SetCheckMark(&mark);
  lobby.audioMulteTg = toggle;
  AddText(canvasObject, "SoundLabel", sound_label_rect, "Mute", button_font_size);

  const Engine::Handle<LobbyScene> controller(lobby);
  lobby.demoSongFile = (Engine::DataFolders::Assets() / demo_song).string();
  auto& demoSong = AddButton(canvasObject, demo_song_name, demo_song_rect, "Play the demo song", main_button_color);
  demoSong.onClick.AddListener([controller] {
    if (auto* l = controller.Get()) l->OnPlayDemoSong();
  });
  auto& random = AddButton(canvasObject, random_name, random_rect, "Random game");
  random.onClick.AddListener([controller] {
    if (auto* l = controller.Get()) l->OnRandomGame();
  });
  auto& fieldBack = AddImage(canvasObject, custom_count_name, custom_count_rect, field_color);
  auto& field = fieldBack.GetGameObject().AddComponent<Engine::UI::InputField>();
  field.SetContentType(Engine::UI::InputField::ContentType::IntegerNumber);
  field.SetCharacterLimit(custom_count_digits);
  field.SetTextComponent(&AddText(fieldBack.GetGameObject(), "Text", Inside(custom_count_rect), "", button_font_size));
  lobby.customCountIf = field;
  auto& custom = AddButton(canvasObject, custom_name, custom_rect, "Custom game");
  custom.onClick.AddListener([controller] {
    if (auto* l = controller.Get()) l->OnCustomGame();
  });
  auto& exit = AddButton(canvasObject, exit_name, exit_rect, "Exit");
  exit.onClick.AddListener([controller] {
    if (auto* l = controller.Get()) l->OnExit();
  });
  // The buttons as they lie on the screen, for the arrow keys and the D-pad; not while a song is
  // prepared or a page lies over the lobby.
  auto& menu = canvasObject.AddComponent<Engine::UI::MenuNavigation>();
  menu.rows = {{*lobby.selectMusicBtn, demoSong}, {random, custom}, {*lobby.privacyBtn, exit}};
  menu.allowed = [controller] {
    const LobbyScene* l = controller.Get();
    return l && !l->IsBusy() && !l->PageOpen();
  };

  // The dialog's dim covers the whole screen and takes the pointer, so nothing behind it can be
  // pressed while a song is prepared.
  GameObject& dialog =
      AddImage(canvasObject, loading_name, {0.0f, 0.0f, reference_size.x, reference_size.y}, dim_color).GetGameObject();
  GameObject& panel = AddImage(dialog, "Panel", dialog_rect, dialog_color).GetGameObject();
  lobby.loadingText = AddText(panel, loading_text_name, stage_rect, LobbyScene::waiting_text, button_font_size);
  auto& barBack = AddImage(panel, loading_bar_name, bar_rect, field_color);
  barBack.SetRaycastTarget(false);
  auto& bar = barBack.GetGameObject().AddComponent<Engine::UI::ProgressBar>();
  auto& fill = AddImage(barBack.GetGameObject(), "Fill", Inside(bar_rect), main_button_color);
  fill.SetRaycastTarget(false);
  bar.SetFill(&fill);
  lobby.loadingBar = bar;
  lobby.loadingCloseBtn = AddButton(panel, loading_close_name, cancel_rect, "Cancel");
  dialog.SetActive(false);
  lobby.loadingDialog = dialog;

  lobby.template_exitToast = ToastTemplate(exit_hint_name, exit_hint_rect, exit_hint_text, exit_hint_seconds);
  lobby.template_2seconds_bottom_toast = ToastTemplate(message_toast_name, toast_rect, "", message_seconds);
}

}  // namespace Pelk::Vexlo
