#pragma once

#include <string>
#include <vector>

#include "platform/core/math/Vector2.h"
#include "platform/ui/layout/Rect.h"
#include "platform/ui/widgets/Graphic.h"

namespace Engine::UI {

class FontMetrics;

// A text label laid out in its rectangle through the user interface's font metrics. With
// wrapping on, lines break at spaces to fit the width (a word wider than the rectangle breaks
// between characters); explicit line breaks always break. With best fit, the largest font size
// from the best-fit range at which every line fits the rectangle without breaking a word is used (the smallest one when
// none fits). Lines that do not fit the height run over it. The backend draws the laid-out lines;
// the label's mesh stays empty.
class Text : public Graphic {
 public:
  enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
  };

  struct Line {
    std::string text;
    // The line's top left corner in the label's own coordinates.
    Vector2 origin;
    float width = 0.0f;
  };

  const std::string& GetText() const { return text; }
  void SetText(std::string value);
  // Makes it a label: the text at that size, alignment and colour, never catching the pointer.
  Text& SetLabel(std::string value, int size, Alignment where, Color color);
  const std::string& Font() const { return font; }
  // An asset path.
  void SetFont(std::string assetPath);
  int FontSize() const { return fontSize; }
  void SetFontSize(int value);
  Alignment GetAlignment() const { return alignment; }
  void SetAlignment(Alignment value);
  bool Wraps() const { return wraps; }
  void SetWraps(bool value);
  // Line height multiplier.
  float LineSpacing() const { return lineSpacing; }
  void SetLineSpacing(float value);
  bool BestFit() const { return bestFit; }
  void SetBestFit(bool value, int minSize, int maxSize);
  int BestFitMinSize() const { return bestFitMin; }
  int BestFitMaxSize() const { return bestFitMax; }

  // The layout as of the last rebuild.
  const std::vector<Line>& Lines() const { return lines; }
  int UsedFontSize() const { return usedSize; }

  // Recomputes the layout now with these metrics (the rebuild uses the system's).
  void LayOut(const FontMetrics& metrics);

 protected:
  void OnPopulateMesh(UIMesh& target) override;

 private:
  // What the lines depend on changed: they are laid out again at the next rebuild.
  void LayoutChanged();
  std::vector<std::string> BreakLines(const FontMetrics& metrics, int size, float width) const;
  bool Fits(const FontMetrics& metrics, int size, const Rect& area) const;

  std::string text;
  std::string font;
  int fontSize = 14;
  Alignment alignment = Alignment::UpperLeft;
  bool wraps = true;
  float lineSpacing = 1.0f;
  bool bestFit = false;
  int bestFitMin = 10;
  int bestFitMax = 40;
  std::vector<Line> lines;
  int usedSize = 0;
  // What the lines were laid out with and in; none once something they depend on changed.
  const FontMetrics* laidOutWith = nullptr;
  Rect laidOutArea;
};

}  // namespace Engine::UI
