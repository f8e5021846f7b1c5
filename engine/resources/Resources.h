#pragma once
// Resources: the game's assets by resource path, under one root folder (the repository's
// assets/ folder on the desktop, "/assets" on the web; the host sets it with SetRoot).
// Main thread only.
//
// A resource path is relative to the root, "/"-separated and has no extension
// ("GameParameter", "LevelBundles/Main", "Sounds/Se/shot"): it names the file with that stem
// in that folder, whatever its extension (a registered loader's extensions win, in order of
// registration, when several files share the stem). A path naming an existing file exactly
// ("Fonts/Display.ttf") is accepted too. Paths with "..", "." or empty segments, a leading
// "/", backslashes or control characters are refused. Files whose names start with "." are
// never resources.
//
// Templates (object prefabs registered by code, see Templates.h) are resources too: their
// paths appear in ListFolder, Load<Template> and LoadAsync find them, and they win over a file
// of the same path.
//
// Typed loading: modules register a loader per asset kind (RegisterLoader); Load<T> reads the
// file and turns it into a T with T's loader, and keeps it in a cache by path and kind while
// anyone still holds it (the cache holds no ownership; UnloadAll empties it). JSON files have a
// built-in loader of kind "Json" (nlohmann::ordered_json).
//
// Failures: a missing resource, a bad path or unreadable data gives an empty result; the
// synchronous calls log an error that names the path, asynchronous loads report through their
// request. Nothing here throws or crashes on bad files.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>
#include <nlohmann/json.hpp>

#include "engine/resources/ResourceRequest.h"
#include "engine/resources/TemplateRef.h"

namespace Engine {

class GameObject;
class Transform;

class Resources {
 public:
  using Bytes = std::vector<std::uint8_t>;
  template <class T>
  using Loader = std::function<std::shared_ptr<T>(const Bytes& bytes, const std::string& path)>;

  /// The root folder of resource paths. Setting it empties the cache.
  static void SetRoot(const std::string& folder);
  /// The root folder: the one set, else DefaultRoot().
  static const std::string& Root();
  /// Web: "/assets". Desktop: the build's assets folder (compiled in) when it exists, else an
  /// "assets" folder beside the executable or above it, else "assets".
  static std::string DefaultRoot();

  /// True for a well-formed resource path (see above); "" is the root folder.
  static bool IsValidPath(std::string_view path);
  /// The file a resource path names, or nothing (no error logged).
  static std::optional<std::string> ResolveFile(const std::string& path);
  /// A file or a template exists at this path (no error logged).
  static bool Exists(const std::string& path);

  /// The file's bytes; nothing (and a logged error) when missing.
  static std::optional<Bytes> ReadBytes(const std::string& path);
  /// The file's text (bytes unchanged); nothing (and a logged error) when missing.
  static std::optional<std::string> ReadText(const std::string& path);
  /// The JSON document (key order kept). Missing or not valid JSON: a logged error (with the
  /// line and column of a syntax error) and nothing. Not cached: each call reads the file.
  static std::optional<nlohmann::ordered_json> LoadJson(const std::string& path);

  /// Every resource path under `folder` ("" for all), at any depth, sorted, each once:
  /// files without their extension, and registered templates.
  static std::vector<std::string> ListFolder(const std::string& folder);

  /// Registers the loader of asset kind T, called `typeName` in requests and errors, for files
  /// with these extensions ("wav" or ".wav", any case). A later registration of the same T for
  /// an extension replaces the earlier one. `load` returns nullptr when the bytes are not a T;
  /// an exception from it counts as the same.
  template <class T>
  static void RegisterLoader(const std::string& typeName, const std::vector<std::string>& extensions, Loader<T> load) {
    RegisterErased(std::type_index(typeid(T)), typeName, extensions,
                   [load = std::move(load)](const Bytes& bytes, const std::string& path) -> std::shared_ptr<void> {
                     return load(bytes, path);
                   });
  }
  /// Back to the built-in loaders only (tests).
  static void ResetLoaders();

  /// The asset at `path` as a T, from the cache when someone still holds it. Missing, of
  /// another kind, or unreadable: a logged error and nullptr.
  template <class T>
  static std::shared_ptr<T> Load(const std::string& path) {
    return std::static_pointer_cast<T>(LoadChecked(path, std::type_index(typeid(T))));
  }
  /// Every resource under `folder` that loads as a T, in ListFolder order; others are skipped
  /// without an error.
  template <class T>
  static std::vector<std::shared_ptr<T>> LoadAll(const std::string& folder) {
    std::vector<std::shared_ptr<T>> out;
    for (const std::string& path : ListFolder(folder))
      if (auto asset = LoadQuiet(path, std::type_index(typeid(T)))) out.push_back(std::static_pointer_cast<T>(asset));
    return out;
  }

  /// Starts an asynchronous load with the loader of the file's extension (the first
  /// registered). See ResourceRequest for how it completes. Never returns nullptr.
  static std::shared_ptr<ResourceRequest> LoadAsync(const std::string& path);
  /// The same, preferring T's loader for the file.
  template <class T>
  static std::shared_ptr<ResourceRequest> LoadAsync(const std::string& path) {
    const std::type_index type(typeid(T));
    return LoadAsyncErased(path, &type);
  }

  /// Forgets the cache (assets still held elsewhere stay valid).
  static void UnloadAll();

  /// Registers a template (see Templates::Register).
  static TemplateRef RegisterTemplate(const std::string& path, std::function<void(GameObject& root)> builder,
                                      bool rootActive = true);
  /// Instantiates a template under `parent` (see Template::Instantiate). Unknown path: a
  /// logged error and nullptr.
  static GameObject* Instantiate(const std::string& path, Transform* parent = nullptr);
  static GameObject* Instantiate(const TemplateRef& templateRef, Transform* parent = nullptr);
  /// The same with the root at a world pose before its Awake (see Template).
  static GameObject* Instantiate(const std::string& path, Transform* parent, const Vector3& position,
                                 const Quaternion& rotation);
  static GameObject* Instantiate(const TemplateRef& templateRef, Transform* parent, const Vector3& position,
                                 const Quaternion& rotation);

  /// One load, type-erased (the resource system and the templates above use it).
  struct Loaded {
    std::shared_ptr<void> asset;
    std::type_index type = std::type_index(typeid(void));
    std::string typeName;
    std::string error;
  };
  /// Loads `path` with `wanted`'s loader when the file has one, else with the extension's
  /// first loader; nothing is logged.
  static Loaded LoadErased(const std::string& path, const std::type_index* wanted);
  /// A readable name of a C++ type: its loader's name when registered, else the demangled name.
  static std::string TypeName(std::type_index type);

 private:
  using ErasedLoader = std::function<std::shared_ptr<void>(const Bytes&, const std::string&)>;
  static void RegisterErased(std::type_index type, std::string typeName, std::vector<std::string> extensions,
                             ErasedLoader load);
  static std::shared_ptr<void> LoadChecked(const std::string& path, std::type_index type);
  static std::shared_ptr<void> LoadQuiet(const std::string& path, std::type_index type);
  static std::shared_ptr<ResourceRequest> LoadAsyncErased(const std::string& path, const std::type_index* wanted);
};

}  // namespace Engine
