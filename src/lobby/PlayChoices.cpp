/*
 * Puts the difficulty buttons, the No fail toggle and the help button on the lobby's canvas and
 * ties them to the player's settings. Build makes the controls and stores their handles, and Start
 * adds the listeners. A click on a difficulty just writes the setting; the marks move when the
 * settings event for that key arrives and Show reads the value again.
 */
#include "lobby/PlayChoices.h"

#include "framework/events/Listener.h"
#include "lobby/LastInput.h"
#include "lobby/LobbyLook.h"
#include "platform/core/object/Scene.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"

namespace Pelk::Vexlo {

using Engine::GameObject;
using Engine::UI::Rect;
using Look = LobbyLook;

namespace {

// The quick starts' row keeps its right half for these, in the lobby's canvas units.
constexpr float row_y = 110.0f;
constexpr float row_height = 70.0f;
// In the same order as difficulty_names. Start casts a button's index to Difficulty, so both
// tables must follow the enum's values. The gaps are 8 units: the first button ends at 720 + 100 =
// 820 and the next begins at 828.
constexpr Rect difficulty_rects[] = {
    {720.0f, row_y, 100.0f, row_height}, {828.0f, row_y, 120.0f, row_height}, {956.0f, row_y, 100.0f, row_height}};
constexpr const char* difficulty_names[] = {"Easy", "Normal", "Hard"};
// Centred in the row's height: (70 - 56) / 2 = 7 units above row_y.
constexpr Rect no_fail_rect{1078.0f, row_y + 7.0f, 56.0f, 56.0f};
constexpr Rect no_fail_label_rect{1142.0f, row_y, 110.0f, row_height};
// In the bottom row, where the desktop shows none of the phone's rate, share and feedback buttons.
constexpr Rect help_rect{500.0f, 24.0f, 180.0f, 60.0f};
// Under the chosen difficulty.
constexpr float mark_height = 6.0f;

}  // namespace

PlayChoices& PlayChoices::Build(Engine::Scene& scene, GameObject& canvas) {
  GameObject& root = scene.CreateObject(object_name);
  root.AddComponent<LastInput>();
  auto& choices = root.AddComponent<PlayChoices>();
  for (std::size_t i = 0; i < choices.difficultyBtns.size(); ++i) {
    const Rect& r = difficulty_rects[i];
    Engine::UI::Button& button =
        Look::AddButton(canvas, difficulty_names[i], r, difficulty_names[i], Look::button_color, Look::small_font_size);
    // A child of the button, so its rectangle starts at the button's own corner, not the canvas's.
    auto& mark =
        Look::AddImage(button.GetGameObject(), chosen_mark, {0.0f, 0.0f, r.width, mark_height}, Look::chosen_color);
    // The mark lies over the button and must not take the pointer from it.
    mark.SetRaycastTarget(false);
    choices.difficultyBtns[i] = button;
    choices.difficultyMarks[i] = mark.GetGameObject();
  }
  choices.noFailTg = Look::AddToggle(canvas, no_fail_name, no_fail_rect);
  Look::AddText(canvas, "NoFailLabel", no_fail_label_rect, "No fail", Look::small_font_size,
                Engine::UI::Text::Alignment::MiddleLeft);
  choices.helpBtn = Look::AddButton(canvas, help_button_name, help_rect, "How to play");
  choices.help = HowToPlay::Build(scene, help_sorting_order, "to close");
  return choices;
}

// Left to right as on the screen, for the menu's arrow keys. The handles are filled by Build, so
// this comes after it. The help button is left out because it lies in another row.
std::vector<Engine::Handle<Engine::UI::Selectable>> PlayChoices::Row() const {
  std::vector<Engine::Handle<Engine::UI::Selectable>> row(difficultyBtns.begin(), difficultyBtns.end());
  row.emplace_back(noFailTg);
  return row;
}

void PlayChoices::Start() {
  for (std::size_t i = 0; i < difficultyBtns.size(); ++i) {
    // The index is captured by value, so each button keeps its own: the third passes 2.
    if (difficultyBtns[i]) difficultyBtns[i]->onClick.AddListener([this, i] { Choose(static_cast<Difficulty>(i)); });
  }
  if (noFailTg) noFailTg->onValueChanged.AddListener([](bool on) { PlayerSettings().SetNoFail(on); });
  if (helpBtn) helpBtn->onClick.AddListener([this] { OpenHelp(); });
  settingsEvents.Subscribe(PelkGame::Framework::Listener<SettingsEvt>::Bind<&PlayChoices::OnSettingsEvt>(*this));
  // Draws the saved choices at once, without waiting for a first event.
  Show();
}

// The subscription is bound to this object, so it must end with it.
void PlayChoices::OnDestroy() { settingsEvents.Cancel(); }

void PlayChoices::OnSettingsEvt(const SettingsEvt* evt) {
  // A null event and changes to other settings are ignored.
  if (evt && (evt->key == PlayerSettings::key_difficulty || evt->key == PlayerSettings::key_no_fail)) Show();
}

void PlayChoices::Choose(Difficulty difficulty) { PlayerSettings().SetDifficulty(difficulty); }

void PlayChoices::OpenHelp() {
  if (help) help->Open(LastInput::Last(), PlayerSettings().GetControls());
}

void PlayChoices::Show() {
  const PlayerSettings settings;
  const auto chosen = static_cast<std::size_t>(settings.GetDifficulty());
  for (std::size_t i = 0; i < difficultyMarks.size(); ++i) {
    // With 1 chosen, mark 1 is shown and marks 0 and 2 are hidden.
    if (difficultyMarks[i]) difficultyMarks[i]->SetActive(i == chosen);
  }
  // Set without notifying, or the listener from Start would write the value just read back into
  // the settings.
  if (noFailTg) noFailTg->SetIsOnWithoutNotify(settings.NoFail());
}

}  // namespace Pelk::Vexlo
