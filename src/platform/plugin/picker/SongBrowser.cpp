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
constexpr float place_x = 30.0f;
constexpr UI::Rect place_size{0, 0, 150, 36};
constexpr float place_gap = 12.0f;
constexpr UI::Rect folder_rect{30, 492, 940, 32};
constexpr float row_top = 446.0f;
constexpr float row_height = 38.0f;
constexpr float row_pitch = 40.0f;
constexpr float row_x = 30.0f;
constexpr float row_width = 940.0f;
constexpr UI::Rect name_rect{12, 0, 640, row_height};
constexpr UI::Rect length_rect{660, 0, 110, row_height};
constexpr UI::Rect format_rect{790, 0, 140, row_height};
constexpr UI::Rect status_rect{30, 14, 300, 28};
constexpr UI::Rect hint_rect{330, 14, 640, 28};
constexpr int title_font_size = 28;
constexpr int row_font_size = 20;
constexpr int quiet_font_size = 18;
// Longer names are cut with an ellipsis so the length and codec columns stay readable.
constexpr std::size_t name_characters = 58;
constexpr std::size_t folder_characters = 90;

// In PlaceFolder's order.
constexpr const char* place_names[] = {"Home", "Music", "Last used"};
constexpr const char* key_hint = "Enter: open or pick   Backspace: up   Esc: close   Drop a file to pick it";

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
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (++points == count) return text.substr(0, i) + "\xE2\x80\xA6";
  }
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

std::string SongBrowser::Printable(const std::string& name) {
  std::string shown;
  for (std::size_t i = 0; i < name.size();) {
    const auto lead = static_cast<unsigned char>(name[i]);
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xE  ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 0;
    bool valid = length > 0 && i + length <= name.size();
    char32_t point = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    for (std::size_t k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(name[i + k]);
      valid = (next & 0xC0) == 0x80;
      point = (point << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and points past Unicode's end are broken UTF-8 too.
    static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    valid = valid && point >= smallest[length] && point <= 0x10FFFF && (point < 0xD800 || point > 0xDFFF);
    const bool control = point < 0x20 || (point >= 0x7F && point < 0xA0);
    if (!valid || control) {
      shown += '?';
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
  if (codec.starts_with("pcm_")) return "PCM";
  std::string shown = Printable(codec);
  for (char& c : shown) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return shown;
}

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

void SongBrowser::Awake() {
  BuildInterface();
  Open(folder);
}

void SongBrowser::BuildInterface() {
  GameObject& panel = Layout::Page(GetGameObject(), canvas_order);
  const Handle<SongBrowser> self(*this);
  Layout::AddText(panel, "Title", title_rect, "Choose a song", title_font_size);
  Layout::AddButton(panel, "Close", close_rect, "Close").onClick.AddListener([self] {
    if (auto* browser = self.Get()) browser->Close();
  });
  for (int i = 0; i < place_count; ++i) {
    const UI::Rect r{place_x + static_cast<float>(i) * (place_size.width + place_gap), place_y, place_size.width,
                     place_size.height};
    UI::Button& place = Layout::AddButton(panel, place_names[i], r, place_names[i]);
    place.SetInteractable(!PlaceFolder(i).empty());
    place.onClick.AddListener([self, i] {
      if (auto* browser = self.Get()) browser->Open(browser->PlaceFolder(i));
    });
  }
  folderLabel = &Layout::AddText(panel, "Folder", folder_rect, "", quiet_font_size);
  folderLabel.Get()->SetColor(quiet_text_color);
  for (std::size_t i = 0; i < visible_rows; ++i) {
    const UI::Rect r{row_x, row_top - static_cast<float>(i) * row_pitch, row_width, row_height};
    UI::Image& background = Layout::AddImage(panel, "Row", r, row_color);
    GameObject& row = background.GetGameObject();
    row.AddComponent<UI::Button>().onClick.AddListener([self, i] {
      if (auto* browser = self.Get()) browser->Activate(browser->firstShown + i);
    });
    rows[i] = {&background, &Layout::AddText(row, "Name", name_rect, "", row_font_size),
               &Layout::AddText(row, "Length", length_rect, "", row_font_size, Align::MiddleRight),
               &Layout::AddText(row, "Format", format_rect, "", quiet_font_size)};
    for (UI::Text* text : {rows[i].name.Get(), rows[i].length.Get(), rows[i].format.Get()}) text->SetWraps(false);
    rows[i].format.Get()->SetColor(quiet_text_color);
  }
  statusLabel = &Layout::AddText(panel, "Status", status_rect, "", quiet_font_size);
  statusLabel.Get()->SetColor(quiet_text_color);
  UI::Text& hint = Layout::AddText(panel, "Keys", hint_rect, key_hint, quiet_font_size, Align::MiddleRight);
  hint.SetColor(quiet_text_color);
  hint.SetWraps(false);
}

void SongBrowser::Open(const std::filesystem::path& target) {
  folder = target.lexically_normal();
  if (folder.has_relative_path() && !folder.has_filename()) folder = folder.parent_path();
  lines.clear();
  if (folder.has_relative_path()) lines.push_back({FolderEntry::Kind::Parent, "..", folder.parent_path(), -1, {}});
  chosen = 0;
  firstShown = 0;
  status = "Reading the folder...";
  scanner.Scan(folder);
  dirty = true;
}

void SongBrowser::OpenParent() {
  if (folder.has_relative_path()) Open(folder.parent_path());
}

void SongBrowser::Activate(std::size_t line) {
  if (line >= lines.size()) return;
  const FolderEntry entry = lines[line];
  if (entry.kind == FolderEntry::Kind::Song) {
    Pick(entry.path);
  } else {
    Open(entry.path);
  }
}

void SongBrowser::Pick(const std::filesystem::path& file) {
  if (Answer() && onPick) onPick(file, folder);
}

void SongBrowser::Close() {
  if (Answer() && onClose) onClose(folder);
}

bool SongBrowser::Answer() {
  if (answered) return false;
  answered = true;
  GetRuntime().Destroy(GetGameObject());
  return true;
}

void SongBrowser::OnDestroy() {
  if (answered) return;
  answered = true;
  if (onClose) onClose(folder);
}

void SongBrowser::Update() {
  if (answered) return;
  TakeScan();
  ReadDrops();
  if (!answered) ReadInput();
  if (dirty && !answered) Refresh();
}

void SongBrowser::TakeScan() {
  std::optional<FolderScanner::Found> taken = scanner.Take();
  if (!taken) return;
  FolderScanner::Found& found = *taken;
  if (!found.entries.empty()) dirty = true;
  for (FolderEntry& entry : found.entries) lines.push_back(std::move(entry));
  const auto songs =
      std::count_if(lines.begin(), lines.end(), [](const FolderEntry& e) { return e.kind == FolderEntry::Kind::Song; });
  std::string now;
  if (!found.failure.empty()) {
    now = found.failure;
  } else if (!found.finished && found.fileCount == 0) {
    now = "Reading the folder...";
  } else if (!found.finished) {
    now = "Reading files: " + std::to_string(found.filesProbed) + " of " + std::to_string(found.fileCount);
  } else if (songs == 0) {
    now = "No songs in this folder";
  } else {
    now = std::to_string(songs) + (songs == 1 ? " song" : " songs");
  }
  if (now != status) {
    status = std::move(now);
    dirty = true;
  }
}

void SongBrowser::ReadDrops() {
  for (const Input::DroppedFile& dropped : GetRuntime().GetInput().DroppedFiles()) {
    std::error_code error;
    if (std::filesystem::is_directory(dropped.path, error)) {
      Open(dropped.path);
    } else if (std::filesystem::is_regular_file(dropped.path, error)) {
      Pick(dropped.path);
      return;
    } else {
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
  if (pressed(KeyCode::RightArrow, GamepadButton::DPadRight) && chosen < lines.size() &&
      lines[chosen].kind != FolderEntry::Kind::Song)
    Activate(chosen);
  if (pressed(KeyCode::Tab, GamepadButton::RightShoulder)) NextPlace(1);
  if (in.GetGamepadButtonDown(GamepadButton::LeftShoulder)) NextPlace(-1);
  if (const float wheel = in.PointerWheel(); wheel != 0.0f)
    Scroll(-std::lround(wheel * static_cast<float>(rows_per_notch)));

  // The left stick as a D-pad: past the threshold it presses, back inside it lets go.
  const float stickY = in.GamepadStick(0).y;
  const int stick = stickY > stick_threshold ? -1 : stickY < -stick_threshold ? 1 : 0;
  const bool stickPressed = stick != 0 && stick != lastStick;
  lastStick = stick;
  const bool upDown = pressed(KeyCode::UpArrow, GamepadButton::DPadUp) || (stickPressed && stick < 0);
  const bool downDown = pressed(KeyCode::DownArrow, GamepadButton::DPadDown) || (stickPressed && stick > 0);
  const bool downHeld = in.GetKey(KeyCode::DownArrow) || in.GetGamepadButton(GamepadButton::DPadDown) || stick > 0;
  const bool upHeld = in.GetKey(KeyCode::UpArrow) || in.GetGamepadButton(GamepadButton::DPadUp) || stick < 0;
  const int held = (downHeld ? 1 : 0) - (upHeld ? 1 : 0);
  if (upDown || downDown) {
    MoveChoice(downDown ? 1 : -1);
    heldDirection = held;
    heldFor = 0.0f;
    sinceRepeat = 0.0f;
  } else if (held != 0 && held == heldDirection) {
    const float step = GetRuntime().Time().UnscaledDeltaTime();
    heldFor += step;
    if (heldFor >= repeat_delay) {
      for (sinceRepeat += step; sinceRepeat >= repeat_interval; sinceRepeat -= repeat_interval) MoveChoice(held);
    }
  } else {
    heldDirection = 0;
  }
}

void SongBrowser::MoveChoice(long step) {
  if (lines.empty()) return;
  const long last = static_cast<long>(lines.size()) - 1;
  chosen = static_cast<std::size_t>(std::clamp(static_cast<long>(chosen) + step, 0L, last));
  if (chosen < firstShown) firstShown = chosen;
  if (chosen >= firstShown + visible_rows) firstShown = chosen + 1 - visible_rows;
  dirty = true;
}

void SongBrowser::Scroll(long step) {
  const long last = std::max(0L, static_cast<long>(lines.size()) - static_cast<long>(visible_rows));
  firstShown = static_cast<std::size_t>(std::clamp(static_cast<long>(firstShown) + step, 0L, last));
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
  const int index = at == targets.end() ? (step > 0 ? -1 : 0) : static_cast<int>(at - targets.begin());
  Open(targets[static_cast<std::size_t>(((index + step) % count + count) % count)]);
}

void SongBrowser::Refresh() {
  dirty = false;
  folderLabel.Get()->SetText(Shortened(Printable(folder.string()), folder_characters));
  statusLabel.Get()->SetText(status);
  for (std::size_t i = 0; i < visible_rows; ++i) {
    const std::size_t line = firstShown + i;
    UI::Image& background = *rows[i].background.Get();
    background.GetGameObject().SetActive(line < lines.size());
    if (line >= lines.size()) continue;
    const FolderEntry& entry = lines[line];
    background.SetColor(line == chosen ? chosen_row_color : row_color);
    const bool song = entry.kind == FolderEntry::Kind::Song;
    const std::string name = entry.kind == FolderEntry::Kind::Parent ? ".. (up)"
                             : song                                  ? Shortened(Printable(entry.name), name_characters)
                                    : Shortened(Printable(entry.name), name_characters) + "/";
    rows[i].name.Get()->SetText(name);
    rows[i].length.Get()->SetText(song ? LengthText(entry.frames) : "");
    rows[i].format.Get()->SetText(song ? FormatText(entry.format) : "");
  }
}

}  // namespace Engine::Plugin
