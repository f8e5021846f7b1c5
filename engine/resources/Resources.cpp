/*
 * Turns resource paths into files, parsed assets and templates, around one process-wide State: the
 * root folder, the loader table and a weak cache. A load goes through LoadErased, which tries a
 * template, then the cache, then the file that Resolve picks, and runs a loader on its bytes.
 * LoadErased logs nothing and returns its error, so LoadChecked can log it while LoadQuiet drops
 * it. Changing the root or the loaders empties the cache, because cached assets depend on both.
 * ReadBytes, ReadText and LoadJson read the file on each call, without the cache and without
 * running a loader.
 */
#include "engine/resources/Resources.h"

#include <cxxabi.h>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/platform/FileSystem.h"
#include "engine/resources/ResourceLoadSystem.h"
#include "engine/resources/Template.h"
#include "engine/resources/Templates.h"

#ifndef __EMSCRIPTEN__
#include <unistd.h>
#endif

namespace Engine {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

struct LoaderEntry {
  std::type_index type;
  std::string typeName;
  std::vector<std::string> extensions;  // lower case, no dot
  std::function<std::shared_ptr<void>(const Resources::Bytes&, const std::string&)> load;
};

// The type name is kept beside the weak pointer so that a typed cache hit can fill its result
// without searching the loaders.
struct Cached {
  std::weak_ptr<void> asset;
  std::string typeName;
};

struct State {
  std::string root;
  // Kept apart from root because "" is a root that SetRoot accepts; an empty string alone could
  // not tell "not chosen yet" from "set to empty".
  bool rootSet = false;
  std::vector<LoaderEntry> loaders;
  // Keyed by the path as the caller wrote it, plus the type. "a" and "a.json" may name one file
  // yet get separate entries, and so separate assets. Expired entries stay until a new load
  // overwrites them or the cache is cleared.
  std::map<std::pair<std::string, std::type_index>, Cached> cache;
};

std::string NormalizeExtension(std::string ext) {
  if (!ext.empty() && ext.front() == '.') ext.erase(0, 1);
  // The cast to unsigned char matters: std::tolower is undefined for negative values, which a
  // plain char holds for non-ASCII bytes where char is signed.
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

std::vector<LoaderEntry> BuiltInLoaders() {
  std::vector<LoaderEntry> loaders;
  loaders.push_back({std::type_index(typeid(Json)),
                     "Json",
                     {"json"},
                     [](const Resources::Bytes& bytes, const std::string&) -> std::shared_ptr<void> {
                       // With exceptions switched off, bad input gives a discarded value instead
                       // of a throw. The nullptr it becomes is how LoadErased learns that the
                       // bytes did not fit the type.
                       Json parsed = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
                       if (parsed.is_discarded()) return nullptr;
                       return std::make_shared<Json>(std::move(parsed));
                     }});
  return loaders;
}

// Built on first use, so code that runs during static initialization, in whatever order, finds the
// state ready with the built-in loaders already in place.
State& S() {
  static State state = [] {
    State s;
    s.loaders = BuiltInLoaders();
    return s;
  }();
  return state;
}

// The default root and nothing cached. Loaders and templates are the program's own wiring and
// stay.
[[maybe_unused]] const bool registered = ProcessState::Register("resources", [] {
  State& s = S();
  s.root.clear();
  // Makes the next Root() call work out the default again.
  s.rootSet = false;
  s.cache.clear();
});

// The extension of a file name ("shot.WAV" -> "wav"), "" when it has none.
std::string ExtensionOf(const std::string& file) {
  const size_t slash = file.find_last_of('/');
  const size_t dot = file.find_last_of('.');
  // Without a slash, slash + 1 wraps from npos to 0, so the last test also catches a bare
  // ".profile", just as it catches "a/.profile". The middle test ignores dots in folder names:
  // "v1.2/readme" has no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash) || dot == slash + 1) return {};
  return NormalizeExtension(file.substr(dot + 1));
}

// Rank of an extension for choosing among files that share a stem: preferred first, then the
// loaders' extensions in registration order, then the rest.
size_t ExtensionRank(const std::string& ext, const std::vector<std::string>& preferred) {
  for (size_t i = 0; i < preferred.size(); ++i)
    if (preferred[i] == ext) return i;
  // Loader extensions rank after all the preferred ones. With preferred {"json"} and only the
  // built-in loader, "json" gets 0 and "txt" gets 1 + 1 = 2; with nothing preferred they get 0 and
  // 1. Unknown extensions all share the last rank, so the caller has to break ties.
  size_t rank = preferred.size();
  for (const auto& loader : S().loaders)
    for (const auto& e : loader.extensions) {
      if (e == ext) return rank;
      ++rank;
    }
  return rank;
}

// An exact file name wins at once; only then is the folder scanned for files with this stem.
// Templates are not considered here, and nothing is logged: callers word their own errors.
std::optional<std::string> Resolve(const std::string& path, const std::vector<std::string>& preferred) {
  if (path.empty() || !Resources::IsValidPath(path)) return std::nullopt;
  const std::string full = FileSystem::Join(Resources::Root(), path);
  if (FileSystem::FileExists(full)) return full;
  const size_t slash = path.find_last_of('/');
  const std::string stem = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::string folder = slash == std::string::npos ? Resources::Root() : FileSystem::ParentPath(full);
  std::error_code ec;
  std::optional<std::string> best;
  size_t bestRank = 0;
  std::string bestName;
  // The error_code forms keep a missing or unreadable folder from throwing. The loop then just
  // ends, and the result is whatever was found so far, possibly nothing.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // For the stem "shot", "shot.wav" passes (8 characters, more than 4 + 1, with a dot at index
    // 4). "shot2.wav" fails on the dot, and "shot." is too short to have an extension.
    if (name.size() <= stem.size() + 1 || name.compare(0, stem.size(), stem) != 0 || name[stem.size()] != '.') continue;
    const std::string ext = name.substr(stem.size() + 1);
    // "shot.meta.json" belongs to the stem "shot.meta", not to "shot". ListFolder cuts at the last
    // dot too, so the paths it lists resolve back to their files.
    if (ext.find('.') != std::string::npos) continue;
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    const size_t rank = ExtensionRank(NormalizeExtension(ext), preferred);
    // Directory order is unspecified, so equal ranks are settled by name to give the same file on
    // each run. "shot.WAV" and "shot.wav" rank alike, and "shot.WAV" wins because 'W' sorts before
    // 'w'.
    if (!best || rank < bestRank || (rank == bestRank && name < bestName)) {
      best = it->path().string();
      bestRank = rank;
      bestName = name;
    }
  }
  return best;
}

// The library's messages open with a tag such as "[json.exception.parse_error.101] ". Only that
// leading part is cut, so the line and column stay; text without such a tag comes back unchanged.
std::string StripJsonErrorPrefix(std::string what) {
  if (!what.empty() && what.front() == '[') {
    const size_t close = what.find("] ");
    if (close != std::string::npos) what.erase(0, close + 2);
  }
  return what;
}

// Finds why a text is not JSON without throwing: the parser reports its error here.
class JsonErrorFinder : public nlohmann::json_sax<nlohmann::json> {
 public:
  // Stays empty unless parse_error runs. The other callbacks return true to keep the parser going
  // and store nothing.
  std::string message;
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
    message = StripJsonErrorPrefix(ex.what());
    return false;
  }
};

// Parses the text a second time, purely for the message, so it is meant for text that has already
// failed. The final true is strict mode: anything after the document, as in "{} x", counts as an
// error too.
std::string JsonError(const std::string& text) {
  JsonErrorFinder finder;
  nlohmann::json::sax_parse(text, &finder, nlohmann::json::input_format_t::json, true);
  return finder.message.empty() ? "not a JSON document" : finder.message;
}

std::string Demangle(const char* name) {
  int status = 0;
  char* readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  std::string out = status == 0 && readable ? readable : name;
  // The demangler allocates its result with malloc, so it needs free rather than delete. After a
  // failure the pointer is null, which free accepts.
  std::free(readable);
  return out;
}

}  // namespace

void Resources::SetRoot(const std::string& folder) {
  State& s = S();
  // "assets//" becomes "assets", but a lone "/" is kept because it is the filesystem root.
  s.root = folder;
  while (s.root.size() > 1 && s.root.back() == '/') s.root.pop_back();
  s.rootSet = true;
  s.cache.clear();
}

const std::string& Resources::Root() {
  State& s = S();
  if (!s.rootSet) {
    s.root = DefaultRoot();
    s.rootSet = true;
  }
  return s.root;
}

std::string Resources::DefaultRoot() {
#ifdef __EMSCRIPTEN__
  return "/assets";
#else
#ifdef VELMORANT_ASSETS_DIR
  if (FileSystem::DirectoryExists(VELMORANT_ASSETS_DIR)) return VELMORANT_ASSETS_DIR;
#endif
  char buffer[4096];
  // readlink writes no terminating zero, so the string below is built from the returned length. A
  // result of 0 or less skips the search.
  const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n > 0) {
    std::string folder = FileSystem::ParentPath(std::string(buffer, static_cast<size_t>(n)));
    // Looks in at most six folders, the executable's own included, and stops before testing "/"
    // itself. From "/opt/game/bin" it tries "/opt/game/bin/assets", "/opt/game/assets" and
    // "/opt/assets".
    for (int up = 0; up < 6 && folder != "/"; ++up, folder = FileSystem::ParentPath(folder))
      if (FileSystem::DirectoryExists(FileSystem::Join(folder, "assets"))) return FileSystem::Join(folder, "assets");
  }
  return "assets";
#endif
}

bool Resources::IsValidPath(std::string_view path) {
  if (path.empty()) return true;
  if (path.front() == '/' || path.back() == '/') return false;
  size_t start = 0;
  // Runs one step past the end so that the last segment is checked like the others. In "a//b" the
  // slash at 1 closes "a" and sets start to 2; the slash at 2 then closes an empty segment, and
  // the path is refused.
  for (size_t i = 0; i <= path.size(); ++i) {
    if (i < path.size()) {
      const unsigned char c = static_cast<unsigned char>(path[i]);
      if (c < 0x20 || c == 0x7f || c == '\\') return false;
      if (c != '/') continue;
    }
    const std::string_view segment = path.substr(start, i - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    start = i + 1;
  }
  return true;
}

std::optional<std::string> Resources::ResolveFile(const std::string& path) { return Resolve(path, {}); }

bool Resources::Exists(const std::string& path) { return Templates::Contains(path) || ResolveFile(path).has_value(); }

std::optional<Resources::Bytes> Resources::ReadBytes(const std::string& path) {
  const auto file = ResolveFile(path);
  if (!file) {
    Log::Error("Resources.ReadBytes: no resource at \"" + path + "\" under \"" + Root() + "\"");
    return std::nullopt;
  }
  std::string error;
  auto bytes = FileSystem::ReadFile(*file, &error);
  if (!bytes) Log::Error("Resources.ReadBytes: " + error);
  return bytes;
}

std::optional<std::string> Resources::ReadText(const std::string& path) {
  auto bytes = ReadBytes(path);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

std::optional<nlohmann::ordered_json> Resources::LoadJson(const std::string& path) {
  // Prefers "json" over loader order: if "level.wav" and "level.json" both exist, this reads the
  // JSON even when a loader for wav was registered first.
  const auto file = Resolve(path, {"json"});
  if (!file) {
    Log::Error("Resources.LoadJson: no resource at \"" + path + "\" under \"" + Root() + "\"");
    return std::nullopt;
  }
  std::string error;
  auto text = FileSystem::ReadTextFile(*file, &error);
  if (!text) {
    Log::Error("Resources.LoadJson: " + error);
    return std::nullopt;
  }
  Json parsed = Json::parse(*text, nullptr, false);
  if (parsed.is_discarded()) {
    Log::Error("Resources.LoadJson: \"" + path + "\" is not valid JSON: " + JsonError(*text));
    return std::nullopt;
  }
  return parsed;
}

std::vector<std::string> Resources::ListFolder(const std::string& folder) {
  // The set gives the sorted order and drops duplicates: "shot.wav" and "shot.json" both become
  // "shot", and a template of that path adds nothing.
  std::set<std::string> found;
  if (!IsValidPath(folder)) {
    Log::Error("Resources.ListFolder: \"" + folder + "\" is not a valid resource path");
    return {};
  }
  const std::string prefix = folder.empty() ? std::string() : folder + "/";
  const fs::path base = FileSystem::Join(Root(), folder);
  std::error_code ec;
  const bool exists = fs::is_directory(base, ec);
  if (exists) {
    fs::recursive_directory_iterator it(base, fs::directory_options::skip_permission_denied, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
      const std::string name = it->path().filename().string();
      if (name.empty() || name.front() == '.') {
        // A dot folder is not entered, so nothing below it is listed. The error is cleared because
        // a failed type query would otherwise end the whole walk through the loop condition.
        if (it->is_directory(ec)) it.disable_recursion_pending();
        ec.clear();
        continue;
      }
      std::error_code typeError;
      if (!it->is_regular_file(typeError)) continue;
      std::string relative = it->path().lexically_relative(base).generic_string();
      const size_t dot = relative.find_last_of('.');
      const size_t slash = relative.find_last_of('/');
      // Cuts the extension only when the dot lies inside the file name. In "v1.2/readme" the dot
      // is at 2 and the slash at 4, so the path stays whole.
      if (dot != std::string::npos && (slash == std::string::npos || dot > slash + 1)) relative.erase(dot);
      found.insert(prefix + relative);
    }
  }
  bool anyTemplate = false;
  for (const std::string& path : Templates::Paths())
    if (prefix.empty() || path.compare(0, prefix.size(), prefix) == 0) {
      found.insert(path);
      anyTemplate = true;
    }
  // Templates need no folder on disk, so the warning comes only when neither source knows the
  // path. An existing but empty folder gives an empty list silently.
  if (!exists && !anyTemplate)
    Log::Warning("Resources.ListFolder: no folder \"" + folder + "\" under \"" + Root() + "\"");
  return {found.begin(), found.end()};
}

// Takes the given extensions away from earlier entries of the same type, then appends the new
// entry. If T read "wav" and "ogg" and registers "wav" again, the old entry keeps "ogg" and the
// new one goes last, which also moves "wav" back in the order that ExtensionRank and untyped loads
// follow. Other types' entries for "wav" stay.
void Resources::RegisterErased(std::type_index type, std::string typeName, std::vector<std::string> extensions,
                               ErasedLoader load) {
  State& s = S();
  for (auto& ext : extensions) ext = NormalizeExtension(ext);
  for (auto& entry : s.loaders)
    if (entry.type == type)
      std::erase_if(entry.extensions, [&](const std::string& e) {
        return std::find(extensions.begin(), extensions.end(), e) != extensions.end();
      });
  std::erase_if(s.loaders, [](const LoaderEntry& e) { return e.extensions.empty(); });
  s.loaders.push_back({type, std::move(typeName), std::move(extensions), std::move(load)});
  s.cache.clear();
}

void Resources::ResetLoaders() {
  State& s = S();
  s.loaders = BuiltInLoaders();
  s.cache.clear();
}

// Each early return leaves either an asset with its type or an error text. The type found may
// differ from the wanted one, so callers that cast must compare the two first.
Resources::Loaded Resources::LoadErased(const std::string& path, const std::type_index* wanted) {
  Loaded out;
  if (path.empty() || !IsValidPath(path)) {
    out.error = "\"" + path + "\" is not a valid resource path";
    return out;
  }
  // Templates win whatever type was wanted, and they skip the cache. The const is cast away only
  // because the result is a shared_ptr<void>.
  if (auto found = Templates::Find(path)) {
    out.asset = std::const_pointer_cast<Template>(found);
    out.type = std::type_index(typeid(Template));
    out.typeName = "Template";
    return out;
  }
  State& s = S();
  // A hit here avoids touching the disk. An untyped load has to find its file and loader first,
  // and looks in the cache further down.
  if (wanted) {
    auto it = s.cache.find({path, *wanted});
    if (it != s.cache.end())
      if (auto asset = it->second.asset.lock()) {
        out.asset = std::move(asset);
        out.type = *wanted;
        out.typeName = it->second.typeName;
        return out;
      }
  }
  const auto file = ResolveFile(path);
  if (!file) {
    out.error = "no resource at \"" + path + "\" under \"" + Root() + "\"";
    return out;
  }
  const std::string ext = ExtensionOf(*file);
  const LoaderEntry* chosen = nullptr;
  // The first loader for the extension is held as a fallback, while the search goes on for one of
  // the wanted type. Without a wanted type, the fallback is the choice.
  for (const auto& entry : s.loaders) {
    const bool reads = std::find(entry.extensions.begin(), entry.extensions.end(), ext) != entry.extensions.end();
    if (!reads) continue;
    if (wanted && entry.type == *wanted) {
      chosen = &entry;
      break;
    }
    if (!chosen) chosen = &entry;
  }
  if (!chosen) {
    out.error = "no loader reads \"." + ext + "\" files (\"" + path + "\")";
    return out;
  }
  // Serves untyped loads and typed ones that fell back to another loader, letting them share an
  // asset that a Load<T> call already made.
  auto cached = s.cache.find({path, chosen->type});
  if (cached != s.cache.end())
    if (auto asset = cached->second.asset.lock()) {
      out.asset = std::move(asset);
      out.type = chosen->type;
      out.typeName = chosen->typeName;
      return out;
    }
  std::string error;
  auto bytes = FileSystem::ReadFile(*file, &error);
  if (!bytes) {
    out.error = error;
    return out;
  }
  // Copies: a loader may register other loaders (and so move the entries) while it runs.
  const auto load = chosen->load;
  const std::type_index type = chosen->type;
  const std::string typeName = chosen->typeName;
  std::shared_ptr<void> asset;
  // Loaders are supplied by other modules, so whatever they throw is turned into error text here.
  // A throw leaves asset null and ends in the same failure as a returned nullptr.
  try {
    asset = load(*bytes, path);
  } catch (const std::exception& e) {
    error = e.what();
  } catch (...) {
    error = "unknown exception";
  }
  if (!asset) {
    out.error = "\"" + path + "\" could not be read as " + typeName + (error.empty() ? "" : ": " + error);
    return out;
  }
  // Stored under the type that was loaded, not the wanted one, and only after success, so a failed
  // load is tried again on the next call.
  S().cache[{path, type}] = Cached{asset, typeName};
  out.asset = std::move(asset);
  out.type = type;
  out.typeName = typeName;
  return out;
}

// The type comparison is what makes the static_pointer_cast in Load<T> valid: a template or a
// fallback loader can yield an object of another type.
std::shared_ptr<void> Resources::LoadChecked(const std::string& path, std::type_index type) {
  Loaded loaded = LoadErased(path, &type);
  if (!loaded.asset) {
    Log::Error("Resources.Load: " + loaded.error);
    return nullptr;
  }
  if (loaded.type != type) {
    Log::Error("Resources.Load: \"" + path + "\" is of kind " + loaded.typeName + ", not " + TypeName(type));
    return nullptr;
  }
  return loaded.asset;
}

// Used by LoadAll, where a resource of another type is expected and is no error.
std::shared_ptr<void> Resources::LoadQuiet(const std::string& path, std::type_index type) {
  Loaded loaded = LoadErased(path, &type);
  return loaded.asset && loaded.type == type ? loaded.asset : nullptr;
}

std::shared_ptr<ResourceRequest> Resources::LoadAsync(const std::string& path) {
  return LoadAsyncErased(path, nullptr);
}

// wanted may point at a local variable of LoadAsync<T>, so it is valid only until this call
// returns. Without a current world there is no system to queue on, and the request is completed
// before it is returned.
std::shared_ptr<ResourceRequest> Resources::LoadAsyncErased(const std::string& path, const std::type_index* wanted) {
  auto request = std::make_shared<ResourceRequest>(path);
  if (World::HasCurrent())
    World::Current().GetSystem<ResourceLoadSystem>().Enqueue(request, wanted);
  else
    ResourceLoadSystem::CompleteNow(*request, wanted);
  return request;
}

void Resources::UnloadAll() { S().cache.clear(); }

TemplateRef Resources::RegisterTemplate(const std::string& path, std::function<void(GameObject& root)> builder,
                                        bool rootActive) {
  return Templates::Register(path, std::move(builder), rootActive);
}

GameObject* Resources::Instantiate(const std::string& path, Transform* parent) {
  return Templates::Instantiate(path, parent);
}

GameObject* Resources::Instantiate(const TemplateRef& templateRef, Transform* parent) {
  return templateRef.Instantiate(parent);
}

GameObject* Resources::Instantiate(const std::string& path, Transform* parent, const Vector3& position,
                                   const Quaternion& rotation) {
  return Templates::Instantiate(path, parent, position, rotation);
}

GameObject* Resources::Instantiate(const TemplateRef& templateRef, Transform* parent, const Vector3& position,
                                   const Quaternion& rotation) {
  return templateRef.Instantiate(parent, position, rotation);
}

std::string Resources::TypeName(std::type_index type) {
  // Templates come without a loader entry of their own, so their name is fixed here to match the
  // one LoadErased reports.
  if (type == std::type_index(typeid(Template))) return "Template";
  for (const auto& entry : S().loaders)
    if (entry.type == type) return entry.typeName;
  return Demangle(type.name());
}

}  // namespace Engine
