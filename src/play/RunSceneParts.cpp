/*
 * Builds the interface around a run as trees of objects and wires them to the components that
 * drive them. Each public function places its objects through SceneWidgets with the layout
 * constants below, adds a behaviour component and fills in that component's fields. The result's
 * lines also depend on a callback left on the run, which fills them when the run finishes. The
 * functions keep no state of their own: what they share is the canvas, controller and run that the
 * caller passes in.
 */
#include "play/RunSceneParts.h"

#include <string>

#include "lobby/HowToPlay.h"
#include "lobby/LastInput.h"
#include "platform/core/object/Scene.h"
#include "platform/ui/events/MenuNavigation.h"
#include "platform/ui/layout/Canvas.h"
#include "platform/ui/layout/CanvasGroup.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/Button.h"
#include "play/SceneWidgets.h"
#include "play/hud/RunHud.h"
#include "play/hud/SongBanner.h"
#include "play/pause/FirstRunHelp.h"
#include "play/pause/PauseMenu.h"
#include "play/result/ResultPanel.h"

namespace Pelk::Vexlo {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using Align = Engine::UI::Text::Alignment;

namespace {

// The pause page is a canvas of its own, so it takes the same reference as the play canvas to keep
// one unit the same size on both.
constexpr Vector2 reference{1280.0f, 720.0f};
constexpr Color bar_back_color{0.0f, 0.0f, 0.0f, 0.45f};
constexpr Color heart_color{1.0f, 0.23f, 0.5f};
constexpr Color combo_color{1.0f, 0.86f, 0.35f};
// Alpha 0: the edges are built fully transparent and stay unseen until their alpha is raised.
constexpr Color flash_color{1.0f, 0.1f, 0.12f, 0.0f};
constexpr Color faint_text{0.78f, 0.78f, 0.88f};
constexpr Color button_color{0.22f, 0.3f, 0.6f};
constexpr Color lobby_color{0.3f, 0.32f, 0.5f};
constexpr Color dim_color{0.0f, 0.0f, 0.0f, PauseMenu::menu_dim};
constexpr Color panel_color{0.08f, 0.07f, 0.18f, 0.95f};
constexpr Color new_best_color{1.0f, 0.86f, 0.35f};
constexpr int big_font = 48;
constexpr int score_font = 40;
constexpr int line_font = 26;
constexpr int small_font = 22;
constexpr int button_font = 30;
constexpr int count_font = 140;

// The health bar right of the heart, the health's number right of the bar.
constexpr Vector2 bar_offset{84.0f, -36.0f};
// With its top at -36 and a height of 16, the bar's middle is at -44, level with the middle of a
// 48-unit heart whose top is at -20.
constexpr Vector2 bar_size{160.0f, 16.0f};
// Under the progress, and under the back button.
constexpr Vector2 score_offset{0.0f, -62.0f};
constexpr Vector2 score_size{300.0f, 56.0f};
constexpr Vector2 combo_offset{-24.0f, -84.0f};
constexpr Vector2 combo_size{200.0f, 64.0f};
constexpr Vector2 banner_offset{0.0f, -140.0f};
constexpr Vector2 banner_size{900.0f, 110.0f};
// The pause button left of Back.
constexpr Vector2 pause_button_offset{-176.0f, -16.0f};
// Back starts 20 from the right edge and is 140 wide, so its left side is at 160; the offset of
// 176 leaves a gap of 16. Both buttons share the top offset and the height, so they line up.
constexpr Vector2 pause_button_size{64.0f, 56.0f};
constexpr Vector2 pause_panel_size{440.0f, 400.0f};
constexpr Vector2 menu_button_size{320.0f, 64.0f};
// From the top of one button to the top of the next: 84 less the button's height of 64 leaves 20
// between them.
constexpr float menu_button_gap = 84.0f;
// The result's lines, from the top of the dialog's box down.
struct Line {
  const char* name;
  // The line's top edge, measured from the top of the box; negative goes down.
  float y;
  int size;
};
constexpr Line end_line{"End", -24.0f, big_font};
constexpr Line possible_line{"Possible", -140.0f, small_font};
constexpr Line counts_line{"Counts", -180.0f, line_font};
constexpr Line grade_line{"Grade", -220.0f, line_font};
constexpr Line best_line{"Best", -265.0f, line_font};
constexpr Line new_best_line{"NewBest", -300.0f, line_font};
constexpr Line song_line{"Song", -345.0f, small_font};
constexpr float line_width = 600.0f;
constexpr float line_height = 44.0f;
constexpr Vector2 result_button_size{240.0f, 80.0f};
constexpr Vector2 lobby_button_offset{-40.0f, 40.0f};

// The line starts without words; the caller keeps the returned text to fill later. The colour is
// set after Label because Label puts its own colour on every text it makes.
Engine::UI::Text& AddLine(GameObject& box, const Line& line, Color color = SceneWidgets::label_color) {
  GameObject& object = SceneWidgets::Anchored(box, line.name, {0.5f, 1.0f}, {0.0f, line.y}, {line_width, line_height});
  auto& text = SceneWidgets::Label(object, "", line.size, Align::MiddleCenter);
  text.SetColor(color);
  return text;
}

// The fill is the surface that can catch the pointer, since labels never do. The caption is
// stretched over the whole button, so it stays centred at any button size.
Engine::UI::Button& AddButton(GameObject& parent, const char* name, Vector2 anchor, Vector2 offset, Vector2 size,
                              const char* caption, Color color) {
  GameObject& object = SceneWidgets::Anchored(parent, name, anchor, offset, size);
  SceneWidgets::Fill(object, color);
  SceneWidgets::Label(SceneWidgets::Stretched(object, "Caption"), caption, button_font, Align::MiddleCenter);
  return object.AddComponent<Engine::UI::Button>();
}

// Capitalises the first letter by ASCII arithmetic, which holds only for a lowercase a to z: 'h'
// is 104, less 97 plus 65 gives 72, 'H'. An empty name is returned as it is.
std::string DisplayName(const RunRules& rules) {
  std::string name = rules.DifficultyName();
  if (!name.empty()) name[0] = static_cast<char>(name[0] - 'a' + 'A');
  return name;
}

}  // namespace

void RunSceneParts::AddHud(const Panel& panel, VexloScene& controller, PlayRun& run) {
  GameObject& barObject = SceneWidgets::Anchored(panel.panel, "HealthBar", {0.0f, 1.0f}, bar_offset, bar_size);
  SceneWidgets::Fill(barObject, bar_back_color).SetRaycastTarget(false);
  auto& bar = barObject.AddComponent<Engine::UI::ProgressBar>();
  // Stretched over the dark back, so at full health it covers the back whole.
  auto& fill = SceneWidgets::Fill(SceneWidgets::Stretched(barObject, "Fill"), heart_color);
  fill.SetRaycastTarget(false);
  bar.SetFill(&fill);
  bar.SetFillAmount(1.0f);
  auto& score =
      SceneWidgets::Label(SceneWidgets::Anchored(panel.panel, "Score", {0.5f, 1.0f}, score_offset, score_size), "0",
                          score_font, Align::MiddleCenter);
  auto& combo =
      SceneWidgets::Label(SceneWidgets::Anchored(panel.panel, "Combo", {1.0f, 1.0f}, combo_offset, combo_size), "",
                          big_font, Align::MiddleRight);
  combo.SetColor(combo_color);
  // Hidden from the start, so no empty combo takes part in the first frames.
  combo.GetGameObject().SetActive(false);
  // RunHud sits on the panel and not on the combo's object, so hiding the combo does not stop it.
  auto& hud = panel.panel.AddComponent<RunHud>();
  hud.controller = controller;
  hud.run = run;
  hud.scoreTxt = score;
  hud.comboTxt = combo;
  hud.healthBar = bar;
}

HitFeedback& RunSceneParts::AddHitFeedback(GameObject& canvas, Engine::Camera& camera, PlayRun& run) {
  GameObject& edges = SceneWidgets::Stretched(canvas, "HitFlash");
  auto& flash = SceneWidgets::Fill(edges, flash_color);
  flash.SetSprite("edge.png");
  // The edges cover the whole canvas, so as a pointer target they would take presses meant for
  // what lies under them.
  flash.SetRaycastTarget(false);
  // On the same object as the flash, which is therefore hidden by its alpha: making the object
  // inactive would stop this component too.
  auto& feedback = edges.AddComponent<HitFeedback>();
  feedback.edgeFlash = flash;
  feedback.camera = camera;
  feedback.run = run;
  return feedback;
}

void RunSceneParts::AddSongBanner(GameObject& canvas) {
  GameObject& banner = SceneWidgets::Anchored(canvas, "SongBanner", {0.5f, 1.0f}, banner_offset, banner_size);
  auto& group = banner.AddComponent<Engine::UI::CanvasGroup>();
  // One switch for the whole banner, which lies across the upper part of the screen and must not
  // take presses there.
  group.SetBlocksRaycasts(false);
  // The title hangs from the banner's top and the artist stands on its bottom: 60 and 44 of the
  // 110 units leave 6 between them.
  auto& title =
      SceneWidgets::Label(SceneWidgets::Anchored(banner, "Title", {0.5f, 1.0f}, {0.0f, 0.0f}, {banner_size.x, 60.0f}),
                          "", big_font, Align::MiddleCenter);
  auto& artist =
      SceneWidgets::Label(SceneWidgets::Anchored(banner, "Artist", {0.5f, 0.0f}, {0.0f, 0.0f}, {banner_size.x, 44.0f}),
                          "", line_font, Align::MiddleCenter);
  artist.SetColor(faint_text);
  auto& shown = banner.AddComponent<SongBanner>();
  shown.group = group;
  shown.titleTxt = title;
  shown.artistTxt = artist;
}

Engine::UI::Button& RunSceneParts::AddResultLines(GameObject& box, PlayRun& run) {
  auto& panel = box.AddComponent<ResultPanel>();
  panel.endTxt = AddLine(box, end_line);
  panel.possibleTxt = AddLine(box, possible_line, faint_text);
  panel.countsTxt = AddLine(box, counts_line);
  panel.gradeTxt = AddLine(box, grade_line);
  panel.bestTxt = AddLine(box, best_line);
  auto& newBest = AddLine(box, new_best_line, new_best_color);
  // The words never change, so they are set once here and the line only has to be made active or
  // inactive.
  newBest.SetText(ResultPanel::new_best_text);
  newBest.GetGameObject().SetActive(false);
  panel.newBestTxt = newBest;
  panel.songTxt = AddLine(box, song_line, faint_text);
  auto& lobby =
      AddButton(box, lobby_button_name, {1.0f, 0.0f}, lobby_button_offset, result_button_size, "Lobby", lobby_color);
  // The callback is kept by the run and may be called after either object is gone, so it holds
  // handles, which can be tested, instead of references.
  const Engine::Handle<PlayRun> runHandle(run);
  const Engine::Handle<ResultPanel> shown(panel);
  // An assignment, not an added listener: a handler set on the run earlier is replaced. The
  // difficulty's name is read when the callback runs, so rules changed after the scene was built
  // still count.
  run.onFinished = [shown, runHandle](const RunSummary& summary) {
    if (ResultPanel* lines = shown.Get(); lines && runHandle) lines->Show(summary, DisplayName(runHandle->rules));
  };
  return lobby;
}

void RunSceneParts::AddPauseAndHelp(Engine::Scene& scene, const Panel& panel, VexloScene& controller,
                                    JoystickInput& sticks, const PlayOptions& options, bool holdButtons) {
  // The hold, the menu and the help all live on the controller's object, not on the pause page, so
  // they keep working while the page is inactive.
  GameObject& holder = controller.GetGameObject();
  // After the controller (and the spawner, made earlier), as the hold needs.
  auto& hold = holder.AddComponent<PlayHold>();
  hold.sticks = sticks;
  auto& menu = holder.AddComponent<PauseMenu>();
  menu.hold = hold;
  menu.controller = controller;
  menu.pauseBtn = AddButton(panel.panel, pause_button_name, {1.0f, 1.0f}, pause_button_offset, pause_button_size, "II",
                            button_color);

  // Later children draw over earlier ones, so the page is filled in the order dim, box, count.
  GameObject& page = scene.CreateObject(pause_page_name);
  page.AddComponent<Engine::UI::Canvas>().SetReferenceResolution(reference);
  page.GetComponent<Engine::UI::Canvas>()->SetSortingOrder(pause_sorting_order);
  auto& dim = SceneWidgets::Fill(SceneWidgets::Stretched(page, "Dim"), dim_color);
  GameObject& box = SceneWidgets::Anchored(page, "Panel", {0.5f, 0.5f}, {0.0f, 0.0f}, pause_panel_size);
  SceneWidgets::Fill(box, panel_color);
  SceneWidgets::Label(SceneWidgets::Anchored(box, "Title", {0.5f, 1.0f}, {0.0f, -24.0f}, {400.0f, 60.0f}), "Paused",
                      big_font, Align::MiddleCenter);
  GameObject& buttons = SceneWidgets::Stretched(box, "Buttons");
  const char* captions[] = {"Continue", "Restart", "Back to the lobby"};
  // Paired with captions by index: an entry moved in one array must move in the other, or a
  // caption would end up on another button's action.
  Engine::Handle<Engine::UI::Button>* targets[] = {&menu.continueBtn, &menu.restartBtn, &menu.lobbyBtn};
  auto& navigation = page.AddComponent<Engine::UI::MenuNavigation>();
  // The buttons' tops come out at -110, -194 and -278; the last one ends at -342, inside the box's
  // height of 400.
  for (std::size_t i = 0; i < 3; ++i) {
    Engine::UI::Button& button =
        AddButton(buttons, captions[i], {0.5f, 1.0f}, {0.0f, -110.0f - menu_button_gap * static_cast<float>(i)},
                  menu_button_size, captions[i], i == 0 ? Color(0.2f, 0.75f, 1.0f) : button_color);
    *targets[i] = button;
    // One button to a row, in the order they stand on screen, top to bottom.
    navigation.rows.push_back({button});
  }
  const Engine::Handle<PauseMenu> menuHandle(menu);
  // Menu navigation works only while the menu is open and its count is not running; a menu already
  // destroyed counts as closed.
  navigation.allowed = [menuHandle] {
    const PauseMenu* shown = menuHandle.Get();
    return shown && shown->IsOpen() && !shown->IsCounting();
  };
  // Over the scene itself, so the player sees what comes as the count runs.
  auto& count = SceneWidgets::Label(SceneWidgets::Stretched(page, "Count"), "", count_font, Align::MiddleCenter);
  menu.page = page;
  // The whole box with its title, not just the child named "Buttons". The count is a child of the
  // page instead, so it can show while the box is hidden.
  menu.buttons = box;
  menu.dim = dim;
  menu.countTxt = count;

  // Added before the early return below, so that runs without the help have it too.
  holder.AddComponent<LastInput>();
  // A run nobody watches (the bot's, or one played to its picture) goes without the help.
  if (options.autoplay || !options.dialogScreenshot.empty()) return;
  HowToPlay& help = HowToPlay::Build(scene, help_sorting_order, "to play");
  auto& firstRun = holder.AddComponent<FirstRunHelp>();
  firstRun.page = help;
  // The same hold as the pause menu's, so both stop and release play through one component.
  firstRun.hold = hold;
  firstRun.scheme = holdButtons ? PlayerSettings::Controls::Buttons : PlayerSettings::Controls::Sticks;
}

}  // namespace Pelk::Vexlo
