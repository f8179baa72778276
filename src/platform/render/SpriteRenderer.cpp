/*
 * Joins the sprite's relative name to the asset folder's path.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/core/io/DataFolders.h"

namespace Engine {

std::filesystem::path SpriteRenderer::SpriteFile() const { return DataFolders::Assets() / sprite; }

}  // namespace Engine
