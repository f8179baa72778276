/*
 * Runs the settings page: its controls write to the player's settings, and ShowSettings writes the
 * settings back onto the controls. Start attaches the listeners, Open shows the page and refreshes
 * it, and Close hides it and tells onClosed. A control whose handle is empty is passed over, so
 * the page works with part of its controls. The refresh uses the setters that do not notify, which
 * keeps it from setting off the listeners that call it.
 */
#include "lobby/SettingsPage.h"

#include "lobby/GameData.h"
#include "platform/core/input/GamepadButton.h"
#include "platform/core/input/Input.h"
#include "platform/core/input/KeyCode.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/ui/events/MenuNavigation.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Slider.h"
#include "platform/ui/widgets/Text.h"
#include "platform/ui/widgets/Toggle.h"

namespace Pelk::Vexlo {

using Engine::UI::Button;
using Engine::UI::Slider;

namespace {

std::string Percent(std::int32_t value) { return std::to_string(value) + "%"; }

}  // namespace

// to_string writes the minus sign itself, so only a value above 0 needs its sign added.
std::string SettingsPage::OffsetText(std::int32_t ms) { return (ms > 0 ? "+" : "") + std::to_string(ms) + " ms"; }

void SettingsPage::Open() {
  GetGameObject().SetActive(true);
  ShowSettings();
  // The menu is asked to choose only after the page's object is active and its controls show the
  // current settings.
  if (auto* navigation = menu.Get(); navigation && musicVolume) navigation->Choose(*musicVolume);
}

void SettingsPage::Close() {
  GetGameObject().SetActive(false);
  // The page is hidden before the callback runs, so a callback that asks IsOpen gets false.
  if (onClosed) onClosed();
}

bool SettingsPage::IsOpen() const { return GetGameObject().IsActiveInHierarchy(); }

void SettingsPage::Start() {
  // Pairs each slider with the setter it drives, so one loop can wire all four.
  const std::pair<Engine::Handle<Slider>&, void (PlayerSettings::*)(std::int32_t)> sliders[] = {
      {musicVolume, &PlayerSettings::SetMusicVolume},
      {effectsVolume, &PlayerSettings::SetEffectsVolume},
      {audioOffset, &PlayerSettings::SetAudioOffsetMs},
      {visualOffset, &PlayerSettings::SetVisualOffsetMs}};
  for (const auto& [slider, set] : sliders) {
    if (Slider* s = slider.Get()) {
      // The setter is copied into the listener because the table is gone once Start returns.
      // ShowSettings then brings the text beside the slider up to date.
      s->onValueChanged.AddListener([this, set = set](std::int32_t value) {
        (settings.*set)(value);
        ShowSettings();
      });
    }
  }
  WireChoices<2, PlayerSettings::Controls>(controlsChoices, &PlayerSettings::SetControls);
  WireChoices<3, PlayerSettings::Effects>(effectsChoices, &PlayerSettings::SetEffects);
  WireChoices<3, PlayerSettings::Difficulty>(difficultyChoices, &PlayerSettings::SetDifficulty);
  WireChoices<3, PlayerSettings::Antialiasing>(antialiasingChoices, &PlayerSettings::SetAntialiasing);
  if (auto* toggle = fullscreenTg.Get()) {
    // This only changes the setting; SettingsApplier passes it on to the window. A toggle has no
    // value text or mark to refresh, so ShowSettings is not called.
    toggle->onValueChanged.AddListener([this](bool on) { settings.SetFullscreen(on); });
  }
  if (auto* toggle = noFailTg.Get()) {
    toggle->onValueChanged.AddListener([this](bool on) { settings.SetNoFail(on); });
  }
  if (auto* back = backBtn.Get()) back->onClick.AddListener([this] { Close(); });
}

// The button's index is cast straight to the setting's value: the third effects button, index 2,
// sets the value numbered 2. The order of the buttons and the numbering of the values must
// therefore change together.
template <std::size_t N, class Choice, class Set>
void SettingsPage::WireChoices(const std::array<Engine::Handle<Button>, N>& buttons, Set set) {
  for (std::size_t i = 0; i < N; ++i) {
    if (Button* button = buttons[i].Get()) {
      button->onClick.AddListener([this, set, i] {
        (settings.*set)(static_cast<Choice>(i));
        ShowSettings();
      });
    }
  }
}

void SettingsPage::Update() {
  const Engine::Input& input = GetRuntime().GetInput();
  if (input.GetKeyDown(Engine::KeyCode::Escape) || input.GetGamepadButtonDown(Engine::GamepadButton::B) ||
      input.GetGamepadButtonDown(Engine::GamepadButton::Back))
    Close();
}

// Refreshes everything at once, since one change can show in several places.
void SettingsPage::ShowSettings() {
  const std::pair<Engine::Handle<Slider>&, std::int32_t> values[] = {{musicVolume, settings.MusicVolume()},
                                                                     {effectsVolume, settings.EffectsVolume()},
                                                                     {audioOffset, settings.AudioOffsetMs()},
                                                                     {visualOffset, settings.VisualOffsetMs()}};
  for (const auto& [slider, value] : values) {
    if (Slider* s = slider.Get()) s->SetValueWithoutNotify(value);
  }
  // The slider keeps showing the stored volume while the sound is off: at 40 percent it stands at
  // 40 and the text beside it says "muted".
  const bool muted = !GameData::Instance().GetSound();
  const std::pair<Engine::Handle<Engine::UI::Text>&, std::string> texts[] = {
      {musicVolumeText, Percent(settings.MusicVolume())},
      {effectsVolumeText, muted ? std::string("muted") : Percent(settings.EffectsVolume())},
      {audioOffsetText, OffsetText(settings.AudioOffsetMs())},
      {visualOffsetText, OffsetText(settings.VisualOffsetMs())}};
  for (const auto& [text, shown] : texts) {
    if (auto* t = text.Get()) t->SetText(shown);
  }
  ShowChoice(controlsChoices, static_cast<std::size_t>(settings.GetControls()));
  ShowChoice(effectsChoices, static_cast<std::size_t>(settings.GetEffects()));
  ShowChoice(difficultyChoices, static_cast<std::size_t>(settings.GetDifficulty()));
  ShowChoice(antialiasingChoices, static_cast<std::size_t>(settings.GetAntialiasing()));
  // The window's own state: a key may have changed it since it was last set here.
  if (auto* toggle = fullscreenTg.Get()) toggle->SetIsOnWithoutNotify(GetRuntime().GetWindow().IsFullscreen());
  if (auto* toggle = noFailTg.Get()) toggle->SetIsOnWithoutNotify(settings.NoFail());
}

// Goes through the whole row, so the mark of the earlier choice is hidden in the same pass that
// shows the new one. An index outside the row leaves no button marked.
template <std::size_t N>
void SettingsPage::ShowChoice(const std::array<Engine::Handle<Button>, N>& buttons, std::size_t chosen) {
  for (std::size_t i = 0; i < N; ++i) {
    const Button* button = buttons[i].Get();
    if (!button) continue;
    for (std::size_t c = 0; c < button->GetGameObject().ChildCount(); ++c) {
      Engine::GameObject& child = button->GetGameObject().GetChild(c);
      // The mark is found by name among the button's children; the others, such as a caption, are
      // left as they are.
      if (child.Name() == chosen_mark) child.SetActive(i == chosen);
    }
  }
}

}  // namespace Pelk::Vexlo
