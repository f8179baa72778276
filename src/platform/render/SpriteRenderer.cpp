#include "SpriteRenderer.h"

#include "platform/core/DataFolders.h"

namespace Engine {

std::filesystem::path SpriteRenderer::SpriteFile() const { return DataFolders::Assets() / sprite; }

}  // namespace Engine
