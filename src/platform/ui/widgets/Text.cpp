/*
 * Breaks a label's text into lines and gives each a position. The setters that affect the layout
 * only forget the last one and mark the mesh dirty; the next rebuild reaches OnPopulateMesh, which
 * calls LayOut if the metrics, the rectangle or the text's settings changed. LayOut picks a font
 * size, trying sizes with Fits under best fit, and then places what BreakLines returns. Until that
 * rebuild, the lines and the used size are still the old ones.
 */
#include "platform/ui/widgets/Text.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "platform/ui/UISystem.h"
#include "platform/ui/layout/FontMetrics.h"

namespace Engine::UI {

namespace {

// The byte length of the UTF-8 code point that starts at text[at].
std::size_t CodePointLength(const std::string& text, std::size_t at) {
  // Starting at 1 makes callers advance even over a malformed byte. Following bytes count while
  // their top two bits are 10.
  std::size_t length = 1;
  while (at + length < text.size() && (static_cast<unsigned char>(text[at + length]) & 0xC0u) == 0x80u) ++length;
  return length;
}

// Empty parts are kept: two separators in a row give an empty string between them, and an empty
// text gives one empty part.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

}  // namespace

Text& Text::SetLabel(std::string value, int size, Alignment where, Color color) {
  SetText(std::move(value));
  SetFontSize(size);
  SetAlignment(where);
  SetColor(color);
  SetRaycastTarget(false);
  return *this;
}

void Text::SetText(std::string value) {
  text = std::move(value);
  LayoutChanged();
}

void Text::SetFont(std::string assetPath) {
  font = std::move(assetPath);
  SetMaterialDirty();
  LayoutChanged();
}

void Text::SetFontSize(int value) {
  fontSize = std::max(1, value);
  LayoutChanged();
}

void Text::SetAlignment(Alignment value) {
  alignment = value;
  LayoutChanged();
}

void Text::SetWraps(bool value) {
  wraps = value;
  LayoutChanged();
}

void Text::SetLineSpacing(float value) {
  lineSpacing = value;
  LayoutChanged();
}

void Text::SetBestFit(bool value, int minSize, int maxSize) {
  bestFit = value;
  bestFitMin = std::max(1, minSize);
  // The upper end is held to the corrected lower one, so 20 and 10 become 20 to 20 and the search
  // in LayOut has at least one size to try.
  bestFitMax = std::max(bestFitMin, maxSize);
  LayoutChanged();
}

void Text::LayoutChanged() {
  // Null matches no metrics object, so the next rebuild cannot take the early return in
  // OnPopulateMesh.
  laidOutWith = nullptr;
  SetVerticesDirty();
}

void Text::OnPopulateMesh(UIMesh&) {
  // The mesh is rebuilt for a move or a new colour too: the lines stay as long as what they depend
  // on does, so a label that fades or slides takes no new lines.
  const FontMetrics& metrics = UISystem::Of(*this).Fonts();
  const Rect& area = GetRectTransform().GetRect();
  if (laidOutWith == &metrics && area.width == laidOutArea.width && area.height == laidOutArea.height &&
      area.x == laidOutArea.x && area.y == laidOutArea.y)
    return;
  LayOut(metrics);
}

std::vector<std::string> Text::BreakLines(const FontMetrics& metrics, int size, float width) const {
  std::vector<std::string> result;
  for (const std::string& paragraph : Split(text, '\n')) {
    if (!wraps) {
      result.push_back(paragraph);
      continue;
    }
    std::string line;
    const auto fits = [&](const std::string& candidate) { return metrics.TextWidth(font, size, candidate) <= width; };
    for (std::string word : Split(paragraph, ' ')) {
      // Spaces at the start of a paragraph vanish, because the line is still empty there; repeated
      // spaces inside a line are kept.
      const std::string joined = line.empty() ? word : line + " " + word;
      if (fits(joined)) {
        line = joined;
        continue;
      }
      // Hands over the finished line and empties it in one step, as the word now needs a line of
      // its own.
      if (!line.empty()) result.push_back(std::exchange(line, {}));
      // A word too wide for a line of its own breaks between characters.
      while (!word.empty() && !fits(word)) {
        std::size_t cut = 0;
        while (cut < word.size()) {
          const std::size_t next = cut + CodePointLength(word, cut);
          if (!fits(word.substr(0, next))) break;
          cut = next;
        }
        // Takes one character even when none fits; with nothing cut off, the outer loop would
        // never end.
        if (cut == 0) cut = CodePointLength(word, 0);
        result.push_back(word.substr(0, cut));
        word.erase(0, cut);
      }
      // The rest of a broken word opens the next line, and later words may join it.
      line = word;
    }
    // An empty paragraph also gives a line, so blank lines keep their height.
    result.push_back(line);
  }
  return result;
}

bool Text::Fits(const FontMetrics& metrics, int size, const Rect& area) const {
  // A size at which a word would have to break does not fit.
  for (const std::string& paragraph : Split(text, '\n')) {
    // A paragraph holds no line break, so without wrapping it is measured whole.
    for (const std::string& word : Split(paragraph, wraps ? ' ' : '\n')) {
      if (metrics.TextWidth(font, size, word) > area.width) return false;
    }
  }
  const auto broken = BreakLines(metrics, size, area.width);
  return static_cast<float>(broken.size()) * metrics.LineHeight(font, size) * lineSpacing <= area.height;
}

void Text::LayOut(const FontMetrics& metrics) {
  const Rect& area = GetRectTransform().GetRect();
  laidOutWith = &metrics;
  laidOutArea = area;
  usedSize = fontSize;
  if (bestFit) {
    usedSize = bestFitMin;
    // Goes from the largest size down, so the first that fits is the answer; if none does, the
    // smallest set above stays.
    for (int size = bestFitMax; size >= bestFitMin; --size) {
      if (Fits(metrics, size, area)) {
        usedSize = size;
        break;
      }
    }
  }
  const auto broken = BreakLines(metrics, usedSize, area.width);
  const float advance = metrics.LineHeight(font, usedSize) * lineSpacing;
  const float blockHeight = advance * static_cast<float>(broken.size());
  // Relies on the order of the Alignment values, three columns to a row: MiddleRight is 5, which
  // gives column 2 and row 1.
  const int column = static_cast<int>(alignment) % 3;
  const int row = static_cast<int>(alignment) / 3;
  // Heights grow upwards from the rectangle's lower edge. Centred in a height of 100 from 0, a
  // block of 40 starts at 70, leaving 30 above and below.
  const float top = row == 0   ? area.y + area.height
                    : row == 1 ? area.y + (area.height + blockHeight) * 0.5f
                               : area.y + blockHeight;
  lines.clear();
  for (std::size_t i = 0; i < broken.size(); ++i) {
    const float width = metrics.TextWidth(font, usedSize, broken[i]);
    const float left = column == 0   ? area.x
                       : column == 1 ? area.x + (area.width - width) * 0.5f
                                     : area.x + area.width - width;
    lines.push_back({broken[i], {left, top - advance * static_cast<float>(i)}, width});
  }
}

}  // namespace Engine::UI
