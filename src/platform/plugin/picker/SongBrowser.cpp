/*
 * Shows a folder as a scrolling list over a fixed set of row widgets and lets the user move
 * through folders to one song. Opening a folder starts a scan, whose entries are taken in over the
 * following frames. Each update takes scan results first, then dropped files, then input; these
 * only change state and mark it dirty, and one refresh at the end writes it to the widgets. The
 * browser answers exactly once, with a picked file or with a close, and after that updates do
 * nothing.
 */
#include "platform/plugin/picker/SongBrowser.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/core/input/Input.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/plugin/convert/AudioDecoder.h"
#include "platform/plugin/picker/PageLayout.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"

namespace Engine::Plugin {
namespace {

using Layout = PageLayout;
using Align = UI::Text::Alignment;

// In the panel's coordinates, from its bottom left.
constexpr UI::Rect title_rect{30, 585, 400, 40};
constexpr UI::Rect close_rect{850, 585, 120, 40};
constexpr float place_y = 535.0f;
// Place buttons start every 162 units (150 wide plus a gap of 12), at x 30, 192 and 354.
constexpr float place_x = 30.0f;
constexpr UI::Rect place_size{0, 0, 150, 36};
constexpr float place_gap = 12.0f;
constexpr UI::Rect typed_rect{560, 588, 270, 34};
constexpr UI::Rect folder_rect{30, 492, 940, 32};
constexpr float row_top = 446.0f;
constexpr float row_height = 38.0f;
// A pitch of 40 for rows 38 high leaves 2 units between neighbours.
constexpr float row_pitch = 40.0f;
constexpr float row_x = 30.0f;
constexpr float row_width = 900.0f;
constexpr UI::Rect name_rect{12, 0, 600, row_height};
constexpr UI::Rect length_rect{620, 0, 110, row_height};
constexpr UI::Rect format_rect{750, 0, 140, row_height};
// Beside the rows, from the first one's top to the last one's foot.
constexpr UI::Rect scroll_rect{944, row_top - (SongBrowser::visible_rows - 1) * row_pitch, 26,
                               (SongBrowser::visible_rows - 1) * row_pitch + row_height};
constexpr Color track_color{0.1f, 0.1f, 0.19f};
constexpr Color thumb_color{0.4f, 0.45f, 0.7f};
constexpr UI::Rect status_rect{30, 14, 420, 28};
constexpr UI::Rect hint_rect{460, 14, 510, 28};
constexpr int title_font_size = 28;
constexpr int row_font_size = 20;
constexpr int quiet_font_size = 18;
// Longer names are cut with an ellipsis so the length and codec columns stay readable.
constexpr std::size_t name_characters = 54;
constexpr std::size_t folder_characters = 90;

// In PlaceFolder's order.
constexpr const char* place_names[] = {"Home", "Music", "Last used"};
constexpr const char* key_hint = "Type: find   Enter: open or pick   Backspace: up   Esc: close";

struct KnownFormat {
  std::string_view codec;
  std::string_view shown;
};
constexpr KnownFormat known_formats[] = {{"mp3", "MP3"},   {"vorbis", "Vorbis"}, {"opus", "Opus"},
                                         {"flac", "FLAC"}, {"aac", "AAC"},       {"alac", "ALAC"}};

// Cuts text (valid UTF-8) to at most `count` code points, marking the cut.
std::string Shortened(const std::string& text, std::size_t count) {
  std::size_t points = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a character and are not counted, so the cut falls before
    // a lead byte and never splits a character.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (++points == count) return text.substr(0, i) + "\xE2\x80\xA6";
  }
  return text;
}

// How a stick leans up and down: -1 up, 1 down, 0 inside the threshold.
int Lean(float y) { return y > SongBrowser::stick_threshold ? -1 : y < -SongBrowser::stick_threshold ? 1 : 0; }

// "12 songs", and how many files are not: "3 songs, 1 file is not a song".
std::string Counted(std::size_t songs, std::size_t others) {
  std::string text = songs == 0 ? "No songs in this folder" : songs == 1 ? "1 song" : std::to_string(songs) + " songs";
  if (others == 1) text += ", 1 file is not a song";
  if (others > 1) text += ", " + std::to_string(others) + " files are not songs";
  return text;
}

}  // namespace

SongBrowser& SongBrowser::Show(Runtime& runtime, Places places, const std::filesystem::path& folder, PickHandler onPick,
                               CloseHandler onClose) {
  return runtime.CreateObject("SongBrowser")
      .AddComponent<SongBrowser>(std::move(places), folder, std::move(onPick), std::move(onClose));
}

SongBrowser::SongBrowser(Places places, std::filesystem::path folder, PickHandler onPick, CloseHandler onClose)
    : places(std::move(places)), folder(std::move(folder)), onPick(std::move(onPick)), onClose(std::move(onClose)) {}

// Decodes the name one code point at a time and puts a question mark for whatever is broken or a
// control character, so the result is valid UTF-8. File names can hold arbitrary bytes on some
// platforms, and Shortened relies on valid text.
std::string SongBrowser::Printable(const std::string& name) {
  std::string shown;
  for (std::size_t i = 0; i < name.size();) {
    const auto lead = static_cast<unsigned char>(name[i]);
    // The lead byte's top bits give the sequence length; 0 marks a byte that cannot start one,
    // such as a stray continuation byte.
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xE  ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 0;
    // Checked before the loop reads further bytes, so a sequence cut off by the end of the name is
    // not read past it.
    bool valid = length > 0 && i + length <= name.size();
    char32_t point = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    for (std::size_t k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(name[i + k]);
      valid = (next & 0xC0) == 0x80;
      point = (point << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and points past Unicode's end are broken UTF-8 too.
    static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // For example, C0 AF decodes to 0x2F, below the 0x80 that two bytes must at least reach, so it
    // is rejected.
    valid = valid && point >= smallest[length] && point <= 0x10FFFF && (point < 0xD800 || point > 0xDFFF);
    const bool control = point < 0x20 || (point >= 0x7F && point < 0xA0);
    if (!valid || control) {
      shown += '?';
      // A control character is skipped whole, but broken input by one byte only, so a good
      // character right after it is still found.
      i += valid ? length : 1;
      continue;
    }
    shown.append(name, i, length);
    i += length;
  }
  return shown;
}

std::string SongBrowser::FormatText(const std::string& codec) {
  for (const KnownFormat& known : known_formats)
    if (codec == known.codec) return std::string(known.shown);
  // One label stands for the whole family of raw sample codecs, so pcm_s16le shows as PCM.
  if (codec.starts_with("pcm_")) return "PCM";
  std::string shown = Printable(codec);
  // The cast to unsigned char is needed because toupper is undefined for negative values, which
  // bytes of non-ASCII characters can be.
  for (char& c : shown) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return shown;
}

// A negative frame count stands for an unknown length. Fractions of a second are dropped: 125
// seconds show as 2:05 and 3725 as 1:02:05.
std::string SongBrowser::LengthText(std::int64_t frames) {
  if (frames < 0) return "--:--";
  const std::int64_t seconds = frames / AudioDecoder::sample_rate;
  char text[32];
  if (seconds >= 3600) {
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  } else {
    std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(seconds / 60),
                  static_cast<long long>(seconds % 60));
  }
  return text;
}

// The widgets must exist before the first refresh, which reaches them through handles without
// checking. Open marks the page dirty, so the first update fills them in.
void SongBrowser::Awake() {
  BuildInterface();
  // What is typed is the browser's now, not a field's left under it.
  UI::UISystem::Of(*this).Events().SetFocus(nullptr);
  Open(folder);
}

void SongBrowser::BuildInterface() {
  GameObject& panel = Layout::Page(GetGameObject(), canvas_order);
  // Every listener below goes through this handle, so one that fires after the browser is gone
  // does nothing.
  const Handle<SongBrowser> self(*this);
  Layout::AddText(panel, "Title", title_rect, "Choose a song", title_font_size);
  Layout::AddButton(panel, "Close", close_rect, "Close").onClick.AddListener([self] {
    if (auto* browser = self.Get()) browser->Close();
  });
  for (int i = 0; i < place_count; ++i) {
    const UI::Rect r{place_x + static_cast<float>(i) * (place_size.width + place_gap), place_y, place_size.width,
                     place_size.height};
    UI::Button& place = Layout::AddButton(panel, place_names[i], r, place_names[i]);
    // A place without a folder keeps its button but cannot be pressed; NextPlace skips it as well.
    place.SetInteractable(!PlaceFolder(i).empty());
    place.onClick.AddListener([self, i] {
      if (auto* browser = self.Get()) browser->Open(browser->PlaceFolder(i));
    });
  }
  typedBox = &Layout::AddImage(panel, "Typed", typed_rect, chosen_row_color);
  typedLabel = &Layout::AddText(typedBox.Get()->GetGameObject(), "Text", {0, 0, typed_rect.width, typed_rect.height},
                                "", row_font_size, Align::MiddleCenter);
  typedLabel.Get()->SetWraps(false);
  folderLabel = &Layout::AddText(panel, "Folder", folder_rect, "", quiet_font_size);
  folderLabel.Get()->SetColor(quiet_text_color);
  for (std::size_t i = 0; i < visible_rows; ++i) {
    const UI::Rect r{row_x, row_top - static_cast<float>(i) * row_pitch, row_width, row_height};
    UI::Image& background = Layout::AddImage(panel, "Row", r, row_color);
    GameObject& row = background.GetGameObject();
    // The listener captures the row's slot, not a line, and adds the first shown line at the
    // click, so the same widgets serve the list wherever it is scrolled.
    row.AddComponent<UI::Button>().onClick.AddListener([self, i] {
      if (auto* browser = self.Get()) browser->Activate(browser->firstShown + i);
    });
    rows[i] = {&background, &Layout::AddText(row, "Name", name_rect, "", row_font_size),
               &Layout::AddText(row, "Length", length_rect, "", row_font_size, Align::MiddleRight),
               &Layout::AddText(row, "Format", format_rect, "", quiet_font_size)};
    for (UI::Text* text : {rows[i].name.Get(), rows[i].length.Get(), rows[i].format.Get()}) text->SetWraps(false);
    rows[i].format.Get()->SetColor(quiet_text_color);
  }
  UI::Image& track = Layout::AddImage(panel, "ScrollBar", scroll_rect, track_color);
  UI::Image& thumb =
      Layout::AddImage(track.GetGameObject(), "Thumb", {0, 0, scroll_rect.width, scroll_rect.height}, thumb_color);
  // The thumb lets the pointer through to the track, whose ScrollBar works out for itself whether
  // the press hit the thumb.
  thumb.SetRaycastTarget(false);
  auto& bar = track.GetGameObject().AddComponent<ScrollBar>();
  bar.SetThumb(&thumb.GetRectTransform());
  bar.onScroll = [self](std::size_t first) {
    if (auto* browser = self.Get()) browser->ScrollTo(first);
  };
  scrollBar = &bar;
  statusLabel = &Layout::AddText(panel, "Status", status_rect, "", quiet_font_size);
  statusLabel.Get()->SetColor(quiet_text_color);
  UI::Text& hint = Layout::AddText(panel, "Keys", hint_rect, key_hint, quiet_font_size, Align::MiddleRight);
  hint.SetColor(quiet_text_color);
  hint.SetWraps(false);
}

// Switches to a folder at once, with an empty list but for the parent line; the entries arrive
// later through TakeScan.
void SongBrowser::Open(const std::filesystem::path& target) {
  folder = target.lexically_normal();
  // A trailing separator leaves an empty file name, so "/songs/" becomes "/songs" here and
  // OpenParent can read the folder's name. A bare root has no relative path and stays as it is.
  if (folder.has_relative_path() && !folder.has_filename()) folder = folder.parent_path();
  lines.clear();
  if (folder.has_relative_path()) lines.push_back({FolderEntry::Kind::Parent, "..", folder.parent_path(), -1, {}});
  chosen = 0;
  firstShown = 0;
  songCount = notSongCount = 0;
  cameFrom.clear();
  status = "Reading the folder...";
  scanner.Scan(folder);
  dirty = true;
}

void SongBrowser::OpenParent() {
  if (!folder.has_relative_path()) return;
  std::string from = folder.filename().string();
  Open(folder.parent_path());
  // Set after Open, which clears it. TakeScan then puts the choice back on the folder just left
  // when its entry arrives.
  cameFrom = std::move(from);
}

void SongBrowser::Activate(std::size_t line) {
  if (line >= lines.size()) return;
  // A copy, because Open clears the list while the entry's path is still in use.
  const FolderEntry entry = lines[line];
  switch (entry.kind) {
    case FolderEntry::Kind::Song: Pick(entry.path); break;
    case FolderEntry::Kind::Parent: OpenParent(); break;
    case FolderEntry::Kind::Folder: Open(entry.path); break;
    case FolderEntry::Kind::NotSong: break;
  }
}

void SongBrowser::Pick(const std::filesystem::path& file) {
  if (Answer() && onPick) onPick(file, folder);
}

void SongBrowser::Close() {
  if (Answer() && onClose) onClose(folder);
}

// Gives true to the first caller alone, so a pick and a close in the same frame cannot both reach
// the activity. It also starts the removal of the page.
bool SongBrowser::Answer() {
  if (answered) return false;
  answered = true;
  GetRuntime().Destroy(GetGameObject());
  return true;
}

// Reached without an answer when something else removes the page, such as a scene load; this
// reports a close so that the pick still ends.
void SongBrowser::OnDestroy() {
  if (answered) return;
  answered = true;
  if (onClose) onClose(folder);
}

void SongBrowser::Update() {
  if (answered) return;
  TakeScan();
  ReadDrops();
  // A dropped file may already have answered, and then this frame's keys must not act on the
  // browser.
  if (!answered) ReadInput();
  if (dirty && !answered) Refresh();
}

void SongBrowser::TakeScan() {
  std::optional<FolderScanner::Found> taken = scanner.Take();
  if (!taken) return;
  FolderScanner::Found& found = *taken;
  if (!found.entries.empty()) dirty = true;
  for (FolderEntry& entry : found.entries) {
    songCount += entry.kind == FolderEntry::Kind::Song ? 1 : 0;
    notSongCount += entry.kind == FolderEntry::Kind::NotSong ? 1 : 0;
    // Matches only a folder, by name, and the name is cleared after the match so that later
    // batches do not move the user's choice again.
    const bool left = entry.kind == FolderEntry::Kind::Folder && !cameFrom.empty() && entry.name == cameFrom;
    lines.push_back(std::move(entry));
    if (left) {
      Choose(lines.size() - 1);
      cameFrom.clear();
    }
  }
  std::string now;
  // A failure outranks any progress. The count of files read is shown only once the scan knows of
  // files; the totals wait until it is finished.
  if (!found.failure.empty()) {
    now = found.failure;
  } else if (!found.finished && found.fileCount == 0) {
    now = "Reading the folder...";
  } else if (!found.finished) {
    now = "Reading files: " + std::to_string(found.filesProbed) + " of " + std::to_string(found.fileCount);
  } else {
    now = Counted(songCount, notSongCount);
  }
  // Comparing first avoids a refresh when a batch changes neither the list nor the text.
  if (now != status) {
    status = std::move(now);
    dirty = true;
  }
}

void SongBrowser::ReadDrops() {
  for (const Input::DroppedFile& dropped : GetRuntime().GetInput().DroppedFiles()) {
    std::error_code error;
    if (std::filesystem::is_directory(dropped.path, error)) {
      // The loop goes on after a folder, so of several dropped folders the last one stays open,
      // while a file ends the browser at once.
      Open(dropped.path);
    } else if (std::filesystem::is_regular_file(dropped.path, error)) {
      Pick(dropped.path);
      return;
    } else {
      // This message stands until the next scan result or a newly opened folder replaces it.
      status = "Not a file to pick: " + Printable(dropped.path.string());
      dirty = true;
    }
  }
}

void SongBrowser::ReadInput() {
  const Input& in = GetRuntime().GetInput();
  const auto pressed = [&in](KeyCode key, GamepadButton button) {
    return in.GetKeyDown(key) || in.GetGamepadButtonDown(button);
  };
  if (pressed(KeyCode::Escape, GamepadButton::B)) return Close();
  if (pressed(KeyCode::Return, GamepadButton::A)) return Activate(chosen);
  if (pressed(KeyCode::Backspace, GamepadButton::DPadLeft) || in.GetKeyDown(KeyCode::LeftArrow)) OpenParent();
  // Right enters a folder or the parent line but does not pick a song, so moving about with the
  // arrows cannot end the browser by accident.
  if (pressed(KeyCode::RightArrow, GamepadButton::DPadRight) && chosen < lines.size() &&
      lines[chosen].kind != FolderEntry::Kind::Song)
    Activate(chosen);
  if (pressed(KeyCode::Tab, GamepadButton::RightShoulder)) NextPlace(1);
  if (in.GetGamepadButtonDown(GamepadButton::LeftShoulder)) NextPlace(-1);
  if (const float wheel = in.PointerWheel(); wheel != 0.0f) {
    // A positive wheel value scrolls towards the top, hence the minus sign.
    const long rows = -std::lround(wheel * static_cast<float>(rows_per_notch));
    // The sum is held at 0 while still signed; cast as a negative number it would turn huge and
    // jump to the list's end.
    ScrollTo(static_cast<std::size_t>(std::max(0L, static_cast<long>(firstShown) + rows)));
  }
  const long page = static_cast<long>(page_rows);
  if (in.GetKeyDown(KeyCode::Home)) Choose(0);
  if (in.GetKeyDown(KeyCode::End) && !lines.empty()) Choose(lines.size() - 1);
  if (in.GetKeyDown(KeyCode::PageUp)) MoveChoice(-page);
  if (in.GetKeyDown(KeyCode::PageDown)) MoveChoice(page);
  TypeAhead(in.TypedText());

  // The sticks as D-pads: past the threshold they press, back inside they let go. The right one pages.
  const int pageStick = Lean(in.GamepadStick(1).y);
  // Acts only when the lean changes, so a stick held over pages once until it returns to the
  // middle or swings to the other side.
  if (pageStick != 0 && pageStick != lastPageStick) MoveChoice(pageStick * page);
  lastPageStick = pageStick;
  const int stick = Lean(in.GamepadStick(0).y);
  const bool stickPressed = stick != 0 && stick != lastStick;
  lastStick = stick;
  const bool upDown = pressed(KeyCode::UpArrow, GamepadButton::DPadUp) || (stickPressed && stick < 0);
  const bool downDown = pressed(KeyCode::DownArrow, GamepadButton::DPadDown) || (stickPressed && stick > 0);
  const bool downHeld = in.GetKey(KeyCode::DownArrow) || in.GetGamepadButton(GamepadButton::DPadDown) || stick > 0;
  const bool upHeld = in.GetKey(KeyCode::UpArrow) || in.GetGamepadButton(GamepadButton::DPadUp) || stick < 0;
  // Up and down held together cancel to 0, which also stops the repeat.
  const int held = (downHeld ? 1 : 0) - (upHeld ? 1 : 0);
  if (upDown || downDown) {
    MoveChoice(downDown ? 1 : -1);
    heldDirection = held;
    heldFor = 0.0f;
    sinceRepeat = 0.0f;
  } else if (held != 0 && held == heldDirection) {
    // Unscaled time keeps the repeat running at its own pace even when the game's time is slowed
    // or stopped.
    const float step = GetRuntime().Time().UnscaledDeltaTime();
    heldFor += step;
    if (heldFor >= repeat_delay) {
      // The loop catches up after a long frame: a step of two and a half intervals moves twice and
      // carries the half over to the next frame.
      for (sinceRepeat += step; sinceRepeat >= repeat_interval; sinceRepeat -= repeat_interval) MoveChoice(held);
    }
  } else {
    // Without a fresh press no direction repeats: after up and down were held together, letting
    // one go does not start the other.
    heldDirection = 0;
  }
}

// Collects typed text into one search, so "a" and then "b" within the pause looks for "ab". Frames
// without text only advance the pause, after which the search starts afresh.
void SongBrowser::TypeAhead(const std::string& text) {
  if (text.empty()) {
    if (typed.empty()) return;
    sinceTyped += GetRuntime().Time().UnscaledDeltaTime();
    if (sinceTyped >= typing_pause) {
      typed.clear();
      dirty = true;
    }
    return;
  }
  typed += text;
  sinceTyped = 0.0f;
  dirty = true;
  const std::string start = FolderScanner::Folded(typed);
  // Takes the first match from the top of the list as loaded so far; with no match the choice
  // stays where it is.
  const auto found = std::find_if(lines.begin(), lines.end(), [&start](const FolderEntry& line) {
    return line.kind != FolderEntry::Kind::Parent && FolderScanner::Folded(line.name).starts_with(start);
  });
  if (found != lines.end()) Choose(static_cast<std::size_t>(found - lines.begin()));
}

void SongBrowser::Choose(std::size_t line) {
  if (lines.empty()) return;
  chosen = std::min(line, lines.size() - 1);
  if (chosen < firstShown) firstShown = chosen;
  if (chosen >= firstShown + visible_rows) firstShown = chosen + 1 - visible_rows;
  dirty = true;
}

void SongBrowser::MoveChoice(long step) {
  Choose(static_cast<std::size_t>(std::max(0L, static_cast<long>(chosen) + step)));
}

// The counterpart of Choose: here the window moves and the choice is pulled along to its nearest
// edge, so the chosen line stays visible.
void SongBrowser::ScrollTo(std::size_t first) {
  firstShown = std::min(first, lines.size() > visible_rows ? lines.size() - visible_rows : 0);
  if (!lines.empty()) chosen = std::clamp(chosen, firstShown, std::min(lines.size(), firstShown + visible_rows) - 1);
  dirty = true;
}

const std::filesystem::path& SongBrowser::PlaceFolder(int place) const {
  return place == 0 ? places.home : place == 1 ? places.music : places.lastUsed;
}

void SongBrowser::NextPlace(int step) {
  std::vector<std::filesystem::path> targets;
  for (int i = 0; i < place_count; ++i)
    if (!PlaceFolder(i).empty()) targets.push_back(PlaceFolder(i));
  const auto count = static_cast<int>(targets.size());
  const auto at = std::find(targets.begin(), targets.end(), folder);
  // In a folder that is none of the places, -1 makes a step forward land on the first place and 0
  // makes a step back land on the last. With three places, 0 - 1 leaves a remainder of -1, and
  // adding 3 gives index 2.
  const int index = at == targets.end() ? (step > 0 ? -1 : 0) : static_cast<int>(at - targets.begin());
  Open(targets[static_cast<std::size_t>(((index + step) % count + count) % count)]);
}

void SongBrowser::Refresh() {
  dirty = false;
  folderLabel.Get()->SetText(Shortened(Printable(folder.string()), folder_characters));
  statusLabel.Get()->SetText(status);
  typedBox.Get()->GetGameObject().SetActive(!typed.empty());
  typedLabel.Get()->SetText(Printable(typed));
  // Show does not call onScroll, so telling the bar the position cannot loop back into ScrollTo.
  scrollBar.Get()->Show(firstShown, visible_rows, lines.size());
  for (std::size_t i = 0; i < visible_rows; ++i) {
    const std::size_t line = firstShown + i;
    UI::Image& background = *rows[i].background.Get();
    // Rows past the list's end are hidden, which also keeps them from being clicked; their old
    // texts stay until the row is used again.
    background.GetGameObject().SetActive(line < lines.size());
    if (line >= lines.size()) continue;
    const FolderEntry& entry = lines[line];
    background.SetColor(line == chosen ? chosen_row_color : row_color);
    const bool song = entry.kind == FolderEntry::Kind::Song;
    const bool notSong = entry.kind == FolderEntry::Kind::NotSong;
    const std::string shown = Shortened(Printable(entry.name), name_characters);
    // The slash is added after shortening, so a folder with a long name can still be told from a
    // file.
    const std::string name = entry.kind == FolderEntry::Kind::Parent   ? ".. (up)"
                             : entry.kind == FolderEntry::Kind::Folder ? shown + "/"
                                                                       : shown;
    rows[i].name.Get()->SetText(name);
    rows[i].name.Get()->SetColor(notSong ? not_song_text_color : PageLayout::text_color);
    rows[i].length.Get()->SetText(song ? LengthText(entry.frames) : "");
    rows[i].format.Get()->SetText(song ? FormatText(entry.format) : notSong ? not_song_text : "");
  }
}

}  // namespace Engine::Plugin
