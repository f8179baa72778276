#include "lobby/PlayChoices.h"

#include <string>
#include <vector>

#include "lobby/LastInput.h"
#include "platform/core/math/Color.h"
#include "platform/core/object/Scene.h"
#include "platform/ui/events/MenuNavigation.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/Image.h"

namespace Pelk::Vexlo {

using Engine::Color;
using Engine::GameObject;
using Engine::UI::Rect;

namespace {

constexpr Color button_color{0.22f, 0.3f, 0.6f};
constexpr Color mark_color{1.0f, 0.86f, 0.35f};
constexpr Color text_color = Color::White();
constexpr int font_size = 24;
// Between the quick starts and the bottom row of the lobby, in its canvas units.
constexpr float row_y = 160.0f;
constexpr float row_height = 70.0f;
constexpr Rect difficulty_rects[] = {
    {240.0f, row_y, 125.0f, row_height}, {375.0f, row_y, 140.0f, row_height}, {525.0f, row_y, 125.0f, row_height}};
constexpr const char* difficulty_names[] = {"Easy", "Normal", "Hard"};
constexpr Rect no_fail_rect{680.0f, row_y, 170.0f, row_height};
constexpr Rect help_rect{870.0f, row_y, 170.0f, row_height};
// The chosen difficulty's mark: a bar along the bottom of its button.
constexpr float mark_height = 8.0f;

Engine::UI::Button& AddButton(GameObject& parent, const char* name, const Rect& r, const char* caption,
                              Engine::Handle<Engine::UI::Text>* label = nullptr) {
  GameObject& object = Engine::UI::RectTransform::CreateChildAt(parent, name, r);
  object.AddComponent<Engine::UI::Image>().SetColor(button_color);
  auto& text = Engine::UI::RectTransform::CreateChildAt(object, "Caption", {0.0f, 0.0f, r.width, r.height})
                   .AddComponent<Engine::UI::Text>()
                   .SetLabel(caption, font_size, Engine::UI::Text::Alignment::MiddleCenter, text_color);
  if (label) *label = text;
  return object.AddComponent<Engine::UI::Button>();
}

// Whether a row of the menu lies below the choices' row (its first button's bottom lower down).
bool BelowRow(const std::vector<Engine::Handle<Engine::UI::Button>>& buttons) {
  if (buttons.empty() || !buttons.front()) return false;
  const auto* rect = buttons.front()->GetComponent<Engine::UI::RectTransform>();
  return rect && rect->AnchoredPosition().y < row_y;
}

}  // namespace

PlayChoices& PlayChoices::Build(Engine::Scene& scene, GameObject& canvas, Engine::UI::MenuNavigation& menu) {
  GameObject& root = scene.CreateObject(object_name);
  root.AddComponent<LastInput>();
  auto& choices = root.AddComponent<PlayChoices>();
  std::vector<Engine::Handle<Engine::UI::Button>> row;
  for (std::size_t i = 0; i < choices.difficultyBtns.size(); ++i) {
    Engine::UI::Button& button = AddButton(canvas, difficulty_names[i], difficulty_rects[i], difficulty_names[i]);
    auto& mark = Engine::UI::RectTransform::CreateChildAt(button.GetGameObject(), "Chosen",
                                                          {0.0f, 0.0f, difficulty_rects[i].width, mark_height})
                     .AddComponent<Engine::UI::Image>();
    mark.SetColor(mark_color);
    mark.SetRaycastTarget(false);
    choices.difficultyBtns[i] = button;
    choices.difficultyMarks[i] = mark.GetGameObject();
    row.emplace_back(button);
  }
  choices.noFailBtn = AddButton(canvas, no_fail_button_name, no_fail_rect, "", &choices.noFailTxt);
  choices.helpBtn = AddButton(canvas, help_button_name, help_rect, "How to play");
  row.push_back(choices.noFailBtn);
  row.push_back(choices.helpBtn);
  // Among the menu's rows where it lies on the screen: before the first row lower down.
  auto lower = menu.rows.begin();
  while (lower != menu.rows.end() && !BelowRow(*lower)) ++lower;
  menu.rows.insert(lower, row);
  choices.help = HowToPlay::Build(scene, help_sorting_order, "to close");
  return choices;
}

void PlayChoices::Start() {
  for (std::size_t i = 0; i < difficultyBtns.size(); ++i) {
    if (difficultyBtns[i]) difficultyBtns[i]->onClick.AddListener([this, i] { Choose(static_cast<Difficulty>(i)); });
  }
  if (noFailBtn) noFailBtn->onClick.AddListener([this] { ToggleNoFail(); });
  if (helpBtn) helpBtn->onClick.AddListener([this] { OpenHelp(); });
  Show();
}

void PlayChoices::Choose(Difficulty difficulty) {
  PlayerSettings().SetDifficulty(difficulty);
  Show();
}

void PlayChoices::ToggleNoFail() {
  PlayerSettings settings;
  settings.SetNoFail(!settings.NoFail());
  Show();
}

void PlayChoices::OpenHelp() {
  if (help) help->Open(LastInput::Last(), PlayerSettings().GetControls());
}

void PlayChoices::Show() {
  const PlayerSettings settings;
  const auto chosen = static_cast<std::size_t>(settings.GetDifficulty());
  for (std::size_t i = 0; i < difficultyMarks.size(); ++i) {
    if (difficultyMarks[i]) difficultyMarks[i]->SetActive(i == chosen);
  }
  if (noFailTxt) noFailTxt->SetText(settings.NoFail() ? "No fail: on" : "No fail: off");
}

}  // namespace Pelk::Vexlo
