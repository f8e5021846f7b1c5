/*
 * Keeps each cached clip in a map for lookup and in a list for recency, and the two must change
 * together. Load takes no reference: a channel raises the count when it accepts the clip.
 * ManualUpdate first polls the loads, then evicts from the old end of the list.
 */
#include "kit/sound/ClipManager.h"

#include "engine/resources/Resources.h"

namespace Tavrel {

ClipManager::ClipManager(const std::string& assetRootPath, int cacheSize)
    : cacheSize(cacheSize), rootPath(assetRootPath.empty() ? "" : assetRootPath + "/") {}

std::shared_ptr<Clip> ClipManager::Load(const std::string& name) {
  if (auto it = clips.find(name); it != clips.end()) {
    // Splicing moves the node without invalidating iterators, so the stored ListNode stays
    // correct.
    rankedClips.splice(rankedClips.begin(), rankedClips, it->second->ListNode);
    return it->second;
  }
  auto clip = std::make_shared<Clip>(name, Engine::Resources::LoadAsync<Engine::AudioClip>(rootPath + name));
  clips.emplace(name, clip);
  rankedClips.push_front(clip);
  clip->ListNode = rankedClips.begin();
  return clip;
}

bool ClipManager::IsLoading(const std::string& name) const {
  auto it = clips.find(name);
  return it != clips.end() && it->second->Loading();
}

float ClipManager::GetClipLength(const std::string& name) const {
  auto it = clips.find(name);
  return it == clips.end() ? 0.0f : it->second->Length();
}

void ClipManager::TryUnload(const std::string& name) {
  auto it = clips.find(name);
  if (it == clips.end()) return;
  // This copy keeps the clip alive while Unload erases both containers' entries.
  auto clip = it->second;
  --clip->referenceCount;
  if (clip->referenceCount <= 0 && !clip->Loading()) Unload(clip);
}

void ClipManager::UnloadUnused() {
  for (auto it = rankedClips.begin(); it != rankedClips.end();) {
    auto clip = *it++;
    if (clip->referenceCount <= 0 && !clip->Loading()) Unload(clip);
  }
}

void ClipManager::ManualUpdate(float) {
  for (auto& clip : rankedClips) clip->ManualUpdate();
  auto it = rankedClips.end();
  // With a size of 32 and 34 clips, the two oldest evictable ones go; clips in use are passed
  // over.
  while (static_cast<int>(clips.size()) > cacheSize && it != rankedClips.begin()) {
    --it;
    auto clip = *it;
    if (clip->referenceCount <= 0 && !clip->Loading()) {
      it = std::next(it);  // the node goes away; keep walking from its successor's place
      Unload(clip);
    }
  }
}

void ClipManager::Unload(const std::shared_ptr<Clip>& clip) {
  clips.erase(clip->Name());
  rankedClips.erase(clip->ListNode);
  clip->Release();
}

void ClipManager::Dispose() {
  // Drops data even of referenced clips, so channels have to let go first.
  for (auto& clip : rankedClips) clip->Release();
  rankedClips.clear();
  clips.clear();
}

}  // namespace Tavrel
