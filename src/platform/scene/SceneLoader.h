#pragma once

#include <deque>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/LoadContext.h"

namespace kickvale {

class ClipLibrary;
class Component;
class ComponentRegistry;
class FieldInfo;
class FileSystem;
class SceneObject;
class SpriteLibrary;

// Where a loader finds scene and prefab files, component types, sprites and sound clips.
struct SceneSources {
    FileSystem& files;
    std::string assetsDir;               // holds scenes/ and prefabs/
    std::vector<std::string> sceneDirs;  // more scene folders, after assetsDir/scenes
    const ComponentRegistry& components;
    SpriteLibrary& sprites;
    const ClipLibrary& clips;
};

// Reads scene files (assets/scenes/NAME.json) and prefab files (assets/prefabs/NAME.json) into
// detached object trees. Errors name the file, the object path and the field; a file with any
// error gives no tree, so a broken screen is never half shown.
//
//   {"format": 1, "objects": [OBJECT, ...]}                     a scene
//   {"format": 1, "prefab": OBJECT}                             a prefab
//   OBJECT: {"name": "Row", "tag": "", "active": true, "position": [x, y(, z)],
//            "rotation": degrees, "scale": [x, y(, z)],
//            "components": [{"type": "Image", "enabled": true, FIELD: VALUE, ...}],
//            "children": [OBJECT, ...]}
//        or {"prefab": "TeamRow", "name": ..., "position": ..., (other object keys),
//            "set": {"Child/Path#Type.field": VALUE, "#Type.field": VALUE}}
class SceneLoader : private LoadContext {
public:
    explicit SceneLoader(SceneSources sources);
    ~SceneLoader() override;

    std::unique_ptr<SceneObject> LoadScreen(const std::string& name);
    std::unique_ptr<SceneObject> LoadFile(const std::string& file);
    std::unique_ptr<SceneObject> LoadPrefabAlone(const std::string& name);

    const std::vector<std::string>& Errors() const { return errors_; }

private:
    // Where it stands, for errors: "PATH: TYPE.FIELD" in FILE, all held by the loader or its
    // files, so a field costs no strings unless it is wrong.
    struct Assignment {
        Component* component = nullptr;
        const FieldInfo* field = nullptr;
        const nlohmann::json* value = nullptr;
        SceneObject* prefabRoot = nullptr;
        const std::string* file = nullptr;
        const std::string* path = nullptr;
        std::string_view type;
        std::string_view key;
    };

    std::unique_ptr<SceneObject> BuildObject(const nlohmann::json& data, const std::string& file,
                                             const std::string& parentPath, SceneObject* prefabRoot,
                                             int depth);
    void FillObject(SceneObject& object, const nlohmann::json& data, const std::string& file,
                    const std::string& path, SceneObject* prefabRoot, int depth);
    bool FillFromPrefab(SceneObject& instance, const nlohmann::json& prefabName,
                        const std::string& file, const std::string& path, int depth);
    void ApplyOverrides(SceneObject& instance, const nlohmann::json& overrides,
                        const std::string& file, const std::string& path);
    void AddComponent(SceneObject& object, const nlohmann::json& data, const std::string& file,
                      const std::string& path, SceneObject* prefabRoot);
    const nlohmann::json* ReadJson(const std::string& file);
    const std::string& Keep(std::string text);
    void Error(const std::string& file, const std::string& where, const std::string& message);
    void ApplyAssignments();

    // LoadContext
    SceneObject* ResolveObject(std::string_view path, std::string& error) override;
    bool ResolveComponent(std::string_view reference, SceneObject*& object, Component*& component,
                          std::string& error) override;
    const SpriteAsset* FindSprite(std::string_view name, std::string& error) override;
    const AudioClip* FindClip(std::string_view name, std::string& error) override;
    bool ResolveBinding(std::string_view text, Binding& out, std::string& error) override;

    SceneSources sources_;
    std::vector<std::string> errors_;
    std::map<std::string, std::unique_ptr<nlohmann::json>> files_;
    std::vector<Assignment> assignments_;
    std::deque<std::string> kept_;  // object paths and file names the assignments point to
    std::unique_ptr<SceneObject> root_;
    SceneObject* currentPrefabRoot_ = nullptr;
    int objectsMade_ = 0;                 // by this load, prefab copies included
    int nesting_ = 0;                     // objects and prefab contents being filled
    std::vector<std::string> expanding_;  // prefabs being filled, outermost first
};

}  // namespace kickvale
