/*
 * Fills the lobby's cards of recent songs and acts on them. Refresh copies the newest songs into
 * `shown`, and from then on card i stands for shown[i]; Play, Remove and Update rest on that
 * pairing. A removal goes to RecentSongs first and then through Refresh, so `shown` is rebuilt and
 * never edited in place. Start connects the buttons once and does the first fill.
 */
#include "lobby/RecentList.h"

#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <optional>
#include <system_error>

#include "lobby/BestScores.h"
#include "lobby/GameData.h"
#include "lobby/LobbyScene.h"
#include "lobby/PlayerSettings.h"
#include "lobby/Toast.h"
#include "platform/core/input/GamepadButton.h"
#include "platform/core/input/Input.h"
#include "platform/core/input/KeyCode.h"
#include "platform/core/io/Log.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/ui/events/MenuNavigation.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"

namespace Pelk::Vexlo {

namespace chrono = std::chrono;

namespace {

// These words must equal PlayerSettings' difficulty names: Refresh passes one of those to
// BestText, which looks up records by either.
constexpr std::array<const char*, 3> difficulties = {"easy", "normal", "hard"};
constexpr std::array<const char*, 12> months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::string TwoDigits(long value) { return (value < 10 ? "0" : "") + std::to_string(value); }

}  // namespace

std::string RecentList::LengthText(float seconds) {
  // NaN, infinity, zero and negative lengths give 0:00. Rounding comes before the split into
  // minutes, so 59.6 seconds becomes 60 and reads "1:00", not "0:60".
  const long whole = std::isfinite(seconds) && seconds > 0.0f ? std::lround(seconds) : 0;
  return std::to_string(whole / 60) + ":" + TwoDigits(whole % 60);
}

std::string RecentList::WhenText(RecentSongs::DateTime played, RecentSongs::DateTime now) {
  if (played == RecentSongs::DateTime{}) return "";
  const auto day = chrono::floor<chrono::days>(played);
  // Counts midnights passed, not spans of 24 hours: played at 23:50 and looked at 00:10, the
  // difference is 1 and the text is "yesterday 23:50".
  const long days = (chrono::floor<chrono::days>(now) - day).count();
  const chrono::hh_mm_ss time(chrono::floor<chrono::minutes>(played - day));
  const std::string clock = TwoDigits(time.hours().count()) + ":" + TwoDigits(time.minutes().count());
  if (days == 0) return "today " + clock;
  if (days == 1) return "yesterday " + clock;
  // A `played` on a later day than `now` gives a negative count and falls through to the full
  // date, as do seven days or more.
  if (days > 1 && days < 7) return std::to_string(days) + " days ago";
  const chrono::year_month_day date(day);
  return std::to_string(static_cast<unsigned>(date.day())) + " " + months[static_cast<unsigned>(date.month()) - 1] +
         " " + std::to_string(static_cast<int>(date.year()));
}

std::string RecentList::BestText(const std::string& contentKey, const std::string& preferred) {
  const BestScores& scores = BestScores::Instance();
  std::optional<BestScores::Record> best = scores.Find(contentKey, preferred);
  std::string difficulty = preferred;
  // Without a record at the preferred difficulty, the first one found in table order is taken,
  // whatever its score: an easy 300 is shown ahead of a normal 900. Testing `best` at the top of
  // each round keeps `difficulty` naming the record that was found.
  for (const char* other : difficulties) {
    if (best) break;
    best = scores.Find(contentKey, other);
    difficulty = other;
  }
  if (!best) return "Not scored yet";
  return "Best " + std::to_string(best->bestScore) + " (" + difficulty + ")";
}

std::vector<Engine::Handle<Engine::UI::Selectable>> RecentList::ShownCards() const {
  std::vector<Engine::Handle<Engine::UI::Selectable>> buttons;
  for (std::size_t i = 0; i < shown.size() && i < cards.size(); ++i) {
    // A card whose button is gone is left out, so the entries after it no longer line up with the
    // card indices.
    if (Engine::UI::Button* button = cards[i].button.Get()) buttons.emplace_back(*button);
  }
  return buttons;
}

const RecentSongs::Song* RecentList::SongAt(std::size_t index) const {
  return index < shown.size() ? &shown[index] : nullptr;
}

void RecentList::Start() {
  for (std::size_t i = 0; i < cards.size(); ++i) {
    // The listener captures the index, not the song, and Play looks it up in `shown` when pressed.
    // That is why the wiring stays right after every Refresh.
    if (auto* button = cards[i].button.Get()) button->onClick.AddListener([this, i] { Play(i); });
    if (auto* remove = cards[i].remove.Get()) remove->onClick.AddListener([this, i] { Remove(i); });
  }
  Refresh();
}

void RecentList::Refresh() {
  shown = RecentSongs::Instance().Newest(cards.size());
  const std::string difficulty(PlayerSettings::Name(PlayerSettings().GetDifficulty()));
  const RecentSongs::DateTime now = GameData::Instance().Now();
  for (std::size_t i = 0; i < cards.size(); ++i) {
    Engine::UI::Button* button = cards[i].button.Get();
    if (!button) continue;
    button->GetGameObject().SetActive(i < shown.size());
    if (i >= shown.size()) continue;
    const RecentSongs::Song& song = shown[i];
    if (auto* title = cards[i].title.Get())
      title->SetText(song.artist.empty() ? song.title : song.title + " - " + song.artist);
    if (auto* details = cards[i].details.Get()) {
      std::string text = LengthText(song.seconds) + "   " + BestText(song.contentKey, difficulty);
      if (const std::string when = WhenText(song.played, now); !when.empty()) text += "   " + when;
      details->SetText(text);
    }
  }
  if (auto* hint = emptyHint.Get()) hint->GetGameObject().SetActive(shown.empty());
  // Called last, when `shown` and the cards' active states are already new, so that a listener can
  // call ShownCards for the current row.
  if (onCardsChanged) onCardsChanged();
}

void RecentList::Play(std::size_t index) {
  const RecentSongs::Song* song = SongAt(index);
  LobbyScene* scene = lobby.Get();
  if (!song || !scene) return;
  std::error_code error;
  // A file that cannot be examined counts as gone too, and its song is then forgotten.
  if (std::filesystem::is_regular_file(song->file, error)) {
    scene->OnOpenAudioFile(song->file);
    return;
  }
  Engine::Log::Info("recent song gone: " + song->file);
  Toast::Show(GetRuntime(), scene->template_2seconds_bottom_toast, gone_text);
  // Has to come last: it rebuilds `shown`, after which `song` no longer points to a valid entry.
  Remove(index);
}

void RecentList::Remove(std::size_t index) {
  const RecentSongs::Song* song = SongAt(index);
  if (!song) return;
  auto* navigation = menu.Get();
  // Asked before Refresh, which hides cards and runs onCardsChanged. Testing Chosen() by itself
  // first keeps "nothing chosen" from matching a card without a button.
  const bool chosen = navigation && navigation->Chosen() && navigation->Chosen() == cards[index].button.Get();
  RecentSongs::Instance().Remove(song->contentKey);
  // `song` must not be used after this. If more songs are remembered than there are cards, the
  // next one moves in and the list stays as long as it was.
  Refresh();
  // The card that now holds the place (or the one before, at the end) keeps the keys' choice.
  const std::vector<Engine::Handle<Engine::UI::Selectable>> buttons = ShownCards();
  // With three cards shown and the last, index 2, removed with nothing to follow it, min(2, 1)
  // chooses index 1. `navigation` is not null here, because `chosen` could not be true otherwise.
  if (chosen && !buttons.empty()) navigation->Choose(*buttons[std::min(index, buttons.size() - 1)]);
}

void RecentList::Update() {
  const Engine::Input& input = GetRuntime().GetInput();
  if (!input.GetKeyDown(Engine::KeyCode::Delete) && !input.GetGamepadButtonDown(Engine::GamepadButton::X)) return;
  const LobbyScene* scene = lobby.Get();
  const auto* navigation = menu.Get();
  if (!scene || !navigation || scene->IsBusy() || scene->PageOpen()) return;
  for (std::size_t i = 0; i < shown.size() && i < cards.size(); ++i) {
    // Returns straight after the removal, since Remove has replaced the list this loop walks; one
    // press thus removes one card.
    if (navigation->Chosen() && navigation->Chosen() == cards[i].button.Get()) return Remove(i);
  }
}

}  // namespace Pelk::Vexlo
