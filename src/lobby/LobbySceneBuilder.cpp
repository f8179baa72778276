#include "lobby/LobbySceneBuilder.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "lobby/AppObjects.h"
#include "lobby/LobbyLook.h"
#include "lobby/LobbyScene.h"
#include "lobby/PlayChoices.h"
#include "lobby/RecentList.h"
#include "lobby/SettingsPage.h"
#include "lobby/SettingsPageBuilder.h"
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
using Alignment = Engine::UI::Text::Alignment;
using Look = LobbyLook;

namespace {

// Shown when no backdrop is handed in.
constexpr Color background_color{0.06f, 0.05f, 0.14f};
constexpr Color toast_color{0.0f, 0.0f, 0.0f, 0.75f};
constexpr int toast_font_size = 24;
constexpr int card_title_font_size = 22;
constexpr int card_details_font_size = 17;

// Canvas units from the bottom left, top to bottom: the title and the two ways to a song; the
// recent songs, two cards a row; the quick starts (the row's right half left free for the play's
// own choices); the small controls along the bottom.
constexpr Rect title_rect{60.0f, 590.0f, 540.0f, 120.0f};
// The title's second colour, set off below and to the right of the first.
constexpr Engine::Vector2 title_shadow{6.0f, -6.0f};
constexpr Rect tagline_rect{66.0f, 548.0f, 520.0f, 32.0f};
constexpr const char* tagline = "Play along to any song";
// The palette's colours in a bar under the title.
constexpr Rect stripe_rect{66.0f, 586.0f, 60.0f, 6.0f};
constexpr Rect select_music_rect{640.0f, 612.0f, 290.0f, 84.0f};
constexpr Rect demo_song_rect{950.0f, 612.0f, 290.0f, 84.0f};
constexpr Rect recent_heading_rect{60.0f, 500.0f, 500.0f, 40.0f};
// Under the cards, so the moving backdrop stays behind a calm surface.
constexpr Rect recent_panel_rect{44.0f, 190.0f, 1212.0f, 310.0f};
constexpr Color recent_panel_color{0.03f, 0.02f, 0.1f, 0.55f};
// Over the whole backdrop, so the menu reads on every palette shade.
constexpr Color veil_color{0.02f, 0.01f, 0.06f, 0.35f};
constexpr Rect recent_empty_rect{60.0f, 380.0f, 1180.0f, 40.0f};
constexpr float card_width = 580.0f;
constexpr float card_height = 52.0f;
constexpr float card_left_x = 60.0f;
constexpr float card_right_x = 660.0f;
constexpr float card_top_y = 440.0f;
constexpr float card_step = 60.0f;
// Inside a card: the title over the details, the remove button at the right end.
constexpr Rect card_title_rect{16.0f, 24.0f, 500.0f, 26.0f};
constexpr Rect card_details_rect{16.0f, 4.0f, 500.0f, 20.0f};
constexpr Rect card_remove_rect{536.0f, 8.0f, 36.0f, 36.0f};
constexpr Rect random_rect{60.0f, 110.0f, 240.0f, 70.0f};
constexpr Rect custom_count_rect{320.0f, 110.0f, 120.0f, 70.0f};
constexpr Rect custom_rect{460.0f, 110.0f, 240.0f, 70.0f};
constexpr Rect sound_rect{60.0f, 26.0f, 56.0f, 56.0f};
constexpr Rect sound_label_rect{126.0f, 24.0f, 120.0f, 60.0f};
constexpr Rect settings_rect{700.0f, 24.0f, 170.0f, 60.0f};
constexpr Rect privacy_rect{880.0f, 24.0f, 160.0f, 60.0f};
constexpr Rect exit_rect{1060.0f, 24.0f, 160.0f, 60.0f};
constexpr Rect rate_rect{300.0f, 24.0f, 120.0f, 60.0f};
constexpr Rect share_rect{430.0f, 24.0f, 120.0f, 60.0f};
constexpr Rect feedback_rect{560.0f, 24.0f, 120.0f, 60.0f};
constexpr Rect dialog_rect{340.0f, 190.0f, 600.0f, 340.0f};
// Inside the dialog: the line on top, the song under it, the bar, the cancel button at the bottom.
constexpr Rect stage_rect{0.0f, 250.0f, 600.0f, 60.0f};
constexpr Rect song_rect{20.0f, 195.0f, 560.0f, 44.0f};
constexpr Rect bar_rect{50.0f, 140.0f, 500.0f, 30.0f};
constexpr Rect cancel_rect{220.0f, 40.0f, 160.0f, 60.0f};
constexpr Rect toast_rect{390.0f, 120.0f, 500.0f, 70.0f};
constexpr Rect exit_hint_rect{440.0f, 200.0f, 400.0f, 70.0f};
// The count field takes up to five digits.
constexpr std::size_t custom_count_digits = 5;

// A toast: a dark box with one line, faded out through its canvas group.
Engine::ObjectTemplate ToastTemplate(const char* name, const Rect& r, const char* text, float seconds) {
  return Engine::ObjectTemplate(name, [r, text, seconds](GameObject& root) {
    root.AddComponent<Engine::UI::RectTransform>().PlaceAt(r);
    root.AddComponent<Engine::UI::Image>().SetColor(toast_color);
    root.GetComponent<Engine::UI::Image>()->SetRaycastTarget(false);
    auto& group = root.AddComponent<Engine::UI::CanvasGroup>();
    group.SetBlocksRaycasts(false);
    Look::AddText(root, "Text", Look::Inside(r), text, toast_font_size);
    auto& toast = root.AddComponent<Toast>();
    toast.duration = seconds;
    toast.cg = group;
  });
}

// A call of the controller's from a button, as long as the controller lives.
void Wire(Engine::UI::Button& button, const Engine::Handle<LobbyScene>& controller, void (LobbyScene::*operation)()) {
  button.onClick.AddListener([controller, operation] {
    if (auto* l = controller.Get()) (l->*operation)();
  });
}

// The title large in the game's first two colours, the palette in a bar under it, a line below.
void AddTitle(GameObject& canvas) {
  const Rect shadow{title_rect.x + title_shadow.x, title_rect.y + title_shadow.y, title_rect.width, title_rect.height};
  Look::AddText(canvas, "TitleShadow", shadow, "Vexlo", Look::title_font_size, Alignment::MiddleLeft, Look::palette[1]);
  Look::AddText(canvas, LobbySceneBuilder::title_name, title_rect, "Vexlo", Look::title_font_size,
                Alignment::MiddleLeft, Look::palette[0]);
  for (std::size_t i = 0; i < std::size(Look::palette); ++i) {
    const Rect stripe{stripe_rect.x + stripe_rect.width * static_cast<float>(i), stripe_rect.y, stripe_rect.width,
                      stripe_rect.height};
    Look::AddImage(canvas, "Stripe", stripe, Look::palette[i]).SetRaycastTarget(false);
  }
  Look::AddText(canvas, "Tagline", tagline_rect, tagline, Look::small_font_size, Alignment::MiddleLeft,
                Look::dim_text_color);
}

// The heading, the cards (newest first, left to right, then down) and the hint for no song.
RecentList& AddRecentSongs(Engine::Scene& scene, GameObject& canvas) {
  auto& list = scene.CreateObject(LobbySceneBuilder::recent_name).AddComponent<RecentList>();
  Look::AddText(canvas, "RecentHeading", recent_heading_rect, "Recent songs", Look::heading_font_size,
                Alignment::MiddleLeft);
  Look::AddImage(canvas, "RecentPanel", recent_panel_rect, recent_panel_color).SetRaycastTarget(false);
  for (int i = 0; i < LobbySceneBuilder::recent_cards; ++i) {
    const Rect r{i % 2 == 0 ? card_left_x : card_right_x, card_top_y - card_step * static_cast<float>(i / 2),
                 card_width, card_height};
    auto& card = Look::AddButton(canvas, LobbySceneBuilder::card_name, r, "", Look::card_color);
    GameObject& object = card.GetGameObject();
    RecentList::Card parts;
    parts.button = card;
    parts.title = Look::AddText(object, "SongTitle", card_title_rect, "", card_title_font_size, Alignment::MiddleLeft);
    parts.details = Look::AddText(object, "Details", card_details_rect, "", card_details_font_size,
                                  Alignment::MiddleLeft, Look::dim_text_color);
    parts.remove = Look::AddButton(object, "Remove", card_remove_rect, "\u00d7", Look::button_color);
    list.cards.push_back(parts);
  }
  list.emptyHint = Look::AddText(canvas, "RecentEmpty", recent_empty_rect, RecentList::empty_text,
                                 Look::small_font_size, Alignment::MiddleCenter, Look::dim_text_color);
  return list;
}

// The loading dialog: its dim covers the whole screen and takes the pointer, so nothing behind
// it can be pressed while a song is prepared.
void AddLoadingDialog(GameObject& canvas, LobbyScene& lobby) {
  GameObject& dialog = Look::AddImage(canvas, LobbySceneBuilder::loading_name,
                                      {0.0f, 0.0f, Look::reference_size.x, Look::reference_size.y}, Look::dim_color)
                           .GetGameObject();
  GameObject& panel = Look::AddImage(dialog, "Panel", dialog_rect, Look::panel_color).GetGameObject();
  lobby.loadingText = Look::AddText(panel, LobbySceneBuilder::loading_text_name, stage_rect, LobbyScene::waiting_text,
                                    Look::button_font_size);
  lobby.loadingSongText = Look::AddText(panel, LobbySceneBuilder::loading_song_name, song_rect, "",
                                        Look::small_font_size, Alignment::MiddleCenter, Look::dim_text_color);
  auto& barBack = Look::AddImage(panel, LobbySceneBuilder::loading_bar_name, bar_rect, Look::field_color);
  barBack.SetRaycastTarget(false);
  auto& bar = barBack.GetGameObject().AddComponent<Engine::UI::ProgressBar>();
  auto& fill = Look::AddImage(barBack.GetGameObject(), "Fill", Look::Inside(bar_rect), Look::main_button_color);
  fill.SetRaycastTarget(false);
  bar.SetFill(&fill);
  lobby.loadingBar = bar;
  lobby.loadingCloseBtn = Look::AddButton(panel, LobbySceneBuilder::loading_close_name, cancel_rect, "Cancel");
  dialog.SetActive(false);
  lobby.loadingDialog = dialog;
}

// The menu's rows as the controls lie on the screen, the recent cards as many as are shown.
struct MenuParts {
  Engine::Handle<Engine::UI::Selectable> selectMusic, demoSong, random, customCount, custom, sound, settings, privacy,
      exit, howToPlay;
  // The play's choices beside the quick starts.
  std::vector<Engine::Handle<Engine::UI::Selectable>> playChoices;
};

std::vector<std::vector<Engine::Handle<Engine::UI::Selectable>>> MenuRows(const MenuParts& parts,
                                                                          const RecentList& recent) {
  std::vector<std::vector<Engine::Handle<Engine::UI::Selectable>>> rows = {{parts.selectMusic, parts.demoSong}};
  const auto cards = recent.ShownCards();
  for (std::size_t i = 0; i < cards.size(); i += 2) {
    rows.push_back({cards[i]});
    if (i + 1 < cards.size()) rows.back().push_back(cards[i + 1]);
  }
  rows.push_back({parts.random, parts.customCount, parts.custom});
  rows.back().insert(rows.back().end(), parts.playChoices.begin(), parts.playChoices.end());
  rows.push_back({parts.sound, parts.howToPlay, parts.settings, parts.privacy, parts.exit});
  return rows;
}

}  // namespace

void LobbySceneBuilder::Register(Engine::Runtime& runtime, Backdrop backdrop, LobbyOptions options) {
  runtime.RegisterScene(std::string(path), [backdrop = std::move(backdrop), options](Engine::Scene& scene) {
    Build(scene, backdrop, options);
  });
}

void LobbySceneBuilder::Build(Engine::Scene& scene, const Backdrop& backdrop, LobbyOptions options) {
  AppObjects::Build(scene);
  if (backdrop) backdrop(scene);

  GameObject& canvasObject = scene.CreateObject("Canvas");
  canvasObject.AddComponent<Engine::UI::Canvas>().SetReferenceResolution(Look::reference_size);
  Look::AddImage(canvasObject, "Background", {0.0f, 0.0f, Look::reference_size.x, Look::reference_size.y},
                 backdrop ? veil_color : background_color)
      .SetRaycastTarget(false);
  AddTitle(canvasObject);

  auto& lobby = scene.CreateObject(controller_name).AddComponent<LobbyScene>();
  const Engine::Handle<LobbyScene> controller(lobby);
  lobby.pacedAnalysis = options.pacedAnalysis;
  lobby.randomRange = {random_min, random_end};
  lobby.custom_max_count = custom_max;
  lobby.demoSongFile = (Engine::DataFolders::Assets() / demo_song).string();
  lobby.selectMusicBtn =
      Look::AddButton(canvasObject, select_music_name, select_music_rect, "Select music", Look::main_button_color);
  auto& demoSong =
      Look::AddButton(canvasObject, demo_song_name, demo_song_rect, "Play the demo song", Look::main_button_color);
  Wire(demoSong, controller, &LobbyScene::OnPlayDemoSong);
  RecentList& recent = AddRecentSongs(scene, canvasObject);
  recent.lobby = controller;

  auto& random = Look::AddButton(canvasObject, random_name, random_rect, "Random game");
  Wire(random, controller, &LobbyScene::OnRandomGame);
  auto& fieldBack = Look::AddImage(canvasObject, custom_count_name, custom_count_rect, Look::field_color);
  auto& field = fieldBack.GetGameObject().AddComponent<Engine::UI::InputField>();
  field.SetContentType(Engine::UI::InputField::ContentType::IntegerNumber);
  field.SetCharacterLimit(custom_count_digits);
  field.SetTextComponent(
      &Look::AddText(fieldBack.GetGameObject(), "Text", Look::Inside(custom_count_rect), "", Look::button_font_size));
  field.SetPlaceholder(&Look::AddText(fieldBack.GetGameObject(), "Placeholder", Look::Inside(custom_count_rect),
                                      "balls", Look::small_font_size, Alignment::MiddleCenter, Look::dim_text_color));
  field.SetColors({Look::rest_tint, Look::hover_tint, Look::press_tint, Look::disabled_tint});
  lobby.customCountIf = field;
  auto& custom = Look::AddButton(canvasObject, custom_name, custom_rect, "Custom game");
  Wire(custom, controller, &LobbyScene::OnCustomGame);

  lobby.audioMulteTg = Look::AddToggle(canvasObject, sound_name, sound_rect);
  Look::AddText(canvasObject, "SoundLabel", sound_label_rect, "Mute", Look::button_font_size, Alignment::MiddleLeft);
  auto& settings = Look::AddButton(canvasObject, settings_name, settings_rect, SettingsPage::title);
  lobby.privacyBtn = Look::AddButton(canvasObject, privacy_name, privacy_rect, "Privacy");
  auto& exit = Look::AddButton(canvasObject, exit_name, exit_rect, "Exit");
  Wire(exit, controller, &LobbyScene::OnExit);
  lobby.rateBtn = Look::AddButton(canvasObject, rate_name, rate_rect, "Rate");
  lobby.shareBtn = Look::AddButton(canvasObject, share_name, share_rect, "Share");
  lobby.feedBackBtn = Look::AddButton(canvasObject, feedback_name, feedback_rect, "Feedback");
  for (auto* hidden : {lobby.rateBtn.Get(), lobby.shareBtn.Get(), lobby.feedBackBtn.Get()})
    hidden->GetGameObject().SetActive(false);

  // The difficulty and No fail beside the quick starts, How to play in the bottom row.
  const PlayChoices& choices = PlayChoices::Build(scene, canvasObject);

  // The controls as they lie on the screen, for the arrow keys and the D-pad; not while a song is
  // prepared or a page lies over the lobby.
  auto& menu = canvasObject.AddComponent<Engine::UI::MenuNavigation>();
  const MenuParts parts{
      *lobby.selectMusicBtn, demoSong, random,           field,        custom, *lobby.audioMulteTg, settings,
      *lobby.privacyBtn,     exit,     *choices.helpBtn, choices.Row()};
  const Engine::Handle<RecentList> recentHandle(recent);
  const Engine::Handle<Engine::UI::MenuNavigation> menuHandle(menu);
  recent.menu = menu;
  recent.onCardsChanged = [parts, recentHandle, menuHandle] {
    if (menuHandle && recentHandle) menuHandle->rows = MenuRows(parts, *recentHandle);
  };
  menu.rows = MenuRows(parts, recent);
  menu.focusFrame = Look::AddFocusFrame(canvasObject);
  menu.allowed = [controller] {
    const LobbyScene* l = controller.Get();
    return l && !l->IsBusy() && !l->PageOpen();
  };

  AddLoadingDialog(canvasObject, lobby);
  lobby.template_exitToast = ToastTemplate(exit_hint_name, exit_hint_rect, exit_hint_text, exit_hint_seconds);
  lobby.template_2seconds_bottom_toast = ToastTemplate(message_toast_name, toast_rect, "", message_seconds);

  // Made after the controller, so the page's keys are read after the lobby's in a frame: the
  // Escape that closes the page finds it open in the lobby and presses no exit.
  SettingsPage& page = SettingsPageBuilder::Build(scene);
  const Engine::Handle<SettingsPage> pageHandle(page);
  settings.onClick.AddListener([pageHandle] {
    if (auto* p = pageHandle.Get()) p->Open();
  });
  const Engine::Handle<Engine::UI::Selectable> settingsHandle(settings);
  page.onClosed = [menuHandle, settingsHandle] {
    if (menuHandle && settingsHandle) menuHandle->Choose(*settingsHandle);
  };
}

}  // namespace Pelk::Vexlo
