#pragma once

#include "platform/ui/layout/UIMesh.h"
#include "platform/ui/widgets/Graphic.h"

namespace PelkGame::UI {

// An invisible pointer target: it has no vertices, yet pointers hit it over its rectangle.
class NonDrawingGraphic : public Engine::UI::Graphic {
 public:
  // There is nothing to rebuild or to refresh.
  void SetVerticesDirty() override {}
  void SetMaterialDirty() override {}

 protected:
  void OnPopulateMesh(Engine::UI::UIMesh& target) override;
};

}  // namespace PelkGame::UI
