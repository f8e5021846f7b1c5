/*
 * Builds save file paths by joining a relative path to the persistent data folder, asked for anew
 * on each call.
 */
#include "kit/SaveDataPathUtil.h"

#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"

namespace Tavrel {

std::string SaveDataPathUtil::GetFolderPath() { return Engine::Application::PersistentDataPath(); }

std::string SaveDataPathUtil::MakeFullPath(const std::string& relativePath) {
  return Engine::FileSystem::Join(GetFolderPath(), relativePath);
}

}  // namespace Tavrel
