/*
 * Builds a detached tree of scene objects from JSON in two passes. The first walks the data
 * recursively, unfolding prefabs in place, making objects and components and noting each component
 * field as an assignment; the second loads those fields once the whole tree hangs under root_, so
 * a field can refer to an object that comes later in the file. The assignments point into the
 * parsed files and the kept strings, which therefore must outlive the second pass. Mistakes are
 * gathered in errors_ while the walk goes on, and the tree is handed out only if that list is
 * empty. The list is not cleared between loads.
 */
#include "platform/scene/SceneLoader.h"

#include <algorithm>

#include "platform/audio/ClipLibrary.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/files/FileSystem.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/scene/AssetName.h"
#include "platform/scene/Binding.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/FieldTraits.h"
#include "platform/scene/PlainJson.h"

namespace kickvale {
namespace {

using nlohmann::json;

// Compared with the "format" number of scenes and prefabs alike.
constexpr int kFormat = 1;
// Limits no real scene comes near (the deepest nests about 8 levels, prefab contents counted,
// the largest makes a few hundred objects), so broken or hostile files end with an error, not
// with the stack or the memory.
constexpr int kMaxPrefabDepth = 16;
// Counts FillObject calls in progress, so a prefab instance takes two levels: one for the
// instance, one for the prefab's contents.
constexpr int kMaxNesting = 64;
// Bounds the total where nesting cannot: ten prefabs, each holding ten of the next, stay shallow
// and still multiply.
constexpr int kMaxObjects = 20000;
constexpr std::size_t kMaxNameLength = 256;

// Reads [x, y] or [x, y, z]. With two numbers z becomes defaultZ, not the z already in out: [3, 4]
// with defaultZ 1 gives (3, 4, 1).
bool ReadVec3(const json& j, Vec3& out, float defaultZ) {
    if (!j.is_array() || (j.size() != 2 && j.size() != 3)) return false;
    // Filled apart from out, so a bad second or third number leaves out as it was and not half
    // changed.
    Vec3 read{0.0f, 0.0f, defaultZ};
    if (!field_detail::ReadFloat(j[0], read.x) || !field_detail::ReadFloat(j[1], read.y) ||
        (j.size() == 3 && !field_detail::ReadFloat(j[2], read.z))) {
        return false;
    }
    out = read;
    return true;
}

// Keys starting with '_' are comments.
bool IsComment(const std::string& key) {
    return key.starts_with('_');
}

// Strips spaces and tabs only. The result is a view into the caller's text and lives no longer
// than that.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Splits "1, \"a, b\", true" at the commas outside quotes.
std::vector<std::string> SplitArgs(std::string_view text) {
    // The quotes stay in the pieces, so ParseValue still sees that "2" was quoted and 2 was not.
    // The example above gives three pieces, the second being "a, b" with its quotes. A backslash
    // has no special meaning here.
    std::vector<std::string> out;
    std::string current;
    bool quoted = false;
    for (char c : text) {
        if (c == '"') quoted = !quoted;
        if (c == ',' && !quoted) {
            out.emplace_back(Trim(current));
            current.clear();
        } else {
            current += c;
        }
    }
    // Blank text gives no arguments, so "Op()" matches an operation without parameters. After a
    // comma the last piece counts even when empty: "1," gives two.
    if (!Trim(current).empty() || !out.empty()) out.emplace_back(Trim(current));
    return out;
}

// Top-level objects have an empty parent path, so their paths start without a '/': "Panel", then
// "Panel/Row".
std::string Join(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

}  // namespace

// The file system, component registry and asset libraries are held by reference and must outlive
// the loader; the folder strings are its own.
SceneLoader::SceneLoader(SceneSources sources) : sources_(std::move(sources)) {}

// Defined here because the header only forward-declares SceneObject, and destroying root_ needs
// the complete type.
SceneLoader::~SceneLoader() = default;

// Only records the message; the caller decides whether to stop or to look for more mistakes. An
// empty where leaves out the middle part: "FILE: MESSAGE".
void SceneLoader::Error(const std::string& file, const std::string& where,
                        const std::string& message) {
    errors_.push_back(file + ": " + (where.empty() ? "" : where + ": ") + message);
}

// The reference stays good while more strings are added, since a deque does not move its elements
// when it grows at the end. A vector would, and the pointers in the assignments would dangle. It
// ends when the next load clears kept_.
const std::string& SceneLoader::Keep(std::string text) {
    return kept_.emplace_back(std::move(text));
}

// Parses a file once per loader and keeps the result, so the returned pointer stays valid across
// loads and later changes on disk are not seen. Failures are kept as null, which means a broken
// file is reported once, however often it is used.
const json* SceneLoader::ReadJson(const std::string& file) {
    if (auto it = files_.find(file); it != files_.end()) return it->second.get();
    const std::optional<std::string> bytes = sources_.files.ReadFile(file);
    if (!bytes) {
        Error(file, "", "cannot be read");
        files_[file] = nullptr;
        return nullptr;
    }
    const std::string& text = *bytes;
    auto parsed = std::make_unique<json>();
    try {
        // After a false answer *parsed may hold anything; the assignment replaces it whole.
        if (!PlainJson::Read(text, *parsed)) *parsed = json::parse(text);
    } catch (const json::parse_error& e) {
        const std::size_t upTo = std::min<std::size_t>(e.byte, text.size());
        const auto line =
            1 + std::count(text.begin(), text.begin() + static_cast<long>(upTo), '\n');
        Error(file, "line " + std::to_string(line), "not valid JSON");
        files_[file] = nullptr;
        return nullptr;
    } catch (const json::exception&) {
        // The parser's other refusal: a number beyond any type ("1e400").
        Error(file, "", "not valid JSON: a number too large for any type");
        files_[file] = nullptr;
        return nullptr;
    }
    const json* result = parsed.get();
    files_[file] = std::move(parsed);
    return result;
}

std::unique_ptr<SceneObject> SceneLoader::LoadScreen(const std::string& name) {
    // A screen name is a single file name, so '/' is refused on top of the general name check. An
    // overlong name is cut in the message.
    if (!IsSafeAssetName(name) || name.find('/') != std::string::npos) {
        Error(name.size() > kMaxAssetName ? name.substr(0, kMaxAssetName) + "..." : name, "",
              "not a screen name (letters, digits, '_' and '-', at most " +
                  std::to_string(kMaxAssetName) + ")");
        return nullptr;
    }
    const std::string own = sources_.assetsDir + "/scenes/" + name + ".json";
    std::string file = own;
    // Each round tests the candidate of the round before, then moves on to the next folder, so the
    // last folder's candidate leaves the loop untested.
    for (const std::string& dir : sources_.sceneDirs) {
        if (sources_.files.IsFile(file)) break;
        file = dir + "/" + name + ".json";
    }
    // Tests that last candidate. If no folder has the screen, the path falls back to the main
    // scenes folder, and ReadJson's error names that one.
    if (file != own && !sources_.files.IsFile(file)) file = own;
    return LoadFile(file);
}

std::unique_ptr<SceneObject> SceneLoader::LoadFile(const std::string& file) {
    // An unnamed holder for the top-level objects, and the start of absolute paths. It does not
    // count towards kMaxObjects.
    root_ = std::make_unique<SceneObject>();
    assignments_.clear();
    kept_.clear();
    objectsMade_ = 0;
    const json* data = ReadJson(file);
    if (!data) return nullptr;
    if (!data->is_object()) {
        Error(file, "", "expected an object with \"format\" and \"objects\"");
        return nullptr;
    }
    for (const auto& [key, value] : data->items()) {
        if (key != "format" && key != "objects" && !IsComment(key)) {
            Error(file, "", "unknown key \"" + key + "\"");
        }
    }
    // A wrong format is noted without stopping, so the rest of the file is still checked. contains
    // must come first: on a const json, [] with a missing key is undefined behaviour.
    if (!data->contains("format") || (*data)["format"] != kFormat) {
        Error(file, "", "\"format\" must be " + std::to_string(kFormat));
    }
    if (!data->contains("objects") || !(*data)["objects"].is_array()) {
        Error(file, "", "\"objects\" must be a list of objects");
        return nullptr;
    }
    for (const json& objectData : (*data)["objects"]) {
        if (auto object = BuildObject(objectData, file, "", nullptr, 0)) {
            root_->AddChild(std::move(object));
        }
    }
    // Runs even after errors in the first pass, so one load reports wrong field values as well.
    ApplyAssignments();
    if (!errors_.empty()) return nullptr;
    return std::move(root_);
}

// Loads a prefab through the same path as a scene, by making up the object that would place it.
// The result is a holder whose one child is the instance.
std::unique_ptr<SceneObject> SceneLoader::LoadPrefabAlone(const std::string& name) {
    root_ = std::make_unique<SceneObject>();
    assignments_.clear();
    kept_.clear();
    objectsMade_ = 0;
    auto& holder = files_["<prefab " + name + ">"];
    // For "ui/TeamRow" the instance is named "TeamRow". Without a '/', find_last_of gives npos,
    // npos + 1 wraps to 0, and the whole name is taken.
    holder = std::make_unique<json>(
        json{{"prefab", name}, {"name", name.substr(name.find_last_of('/') + 1)}});
    if (auto object = BuildObject(*holder, Keep("prefab " + name), "", nullptr, 0)) {
        root_->AddChild(std::move(object));
    }
    ApplyAssignments();
    if (!errors_.empty()) return nullptr;
    return std::move(root_);
}

// Null means the error is already recorded, and the caller just leaves this child out. depth
// counts prefabs inside prefabs, not children.
std::unique_ptr<SceneObject> SceneLoader::BuildObject(const json& data, const std::string& file,
                                                      const std::string& parentPath,
                                                      SceneObject* prefabRoot, int depth) {
    if (!data.is_object()) {
        Error(file, parentPath, "a child must be an object");
        return nullptr;
    }
    if (objectsMade_ >= kMaxObjects) {
        // The increment happens only on the first object over the limit and takes the count past
        // it, so later ones are dropped without repeating the message.
        if (objectsMade_++ == kMaxObjects) {
            Error(file, parentPath,
                  "more than " + std::to_string(kMaxObjects) +
                      " objects (a prefab that holds copies of itself?)");
        }
        return nullptr;
    }
    ++objectsMade_;
    std::string name;
    if (const auto named = data.find("name"); named != data.end()) {
        const std::string* text =
            named->is_string() ? named->get_ptr<const std::string*>() : nullptr;
        // '/' separates the steps of a path and '#' ends it, so a name holding either could not be
        // addressed. A '.' is allowed, because the parsers look for the field's dot after the '#'.
        if (!text || text->empty() || text->size() > kMaxNameLength ||
            text->find_first_of("/#") != std::string::npos) {
            Error(file, parentPath,
                  "\"name\" must be a string of 1 to " + std::to_string(kMaxNameLength) +
                      " characters without '/' or '#'");
            return nullptr;
        }
        name = *text;
    } else if (const auto prefab = data.find("prefab");
               prefab != data.end() && prefab->is_string()) {
        const std::string& text = prefab->get_ref<const std::string&>();
        name = text.substr(text.find_last_of('/') + 1);
    } else {
        Error(file, parentPath, "object without a \"name\"");
        return nullptr;
    }
    // From here on the object is returned even if filling it reports errors: assignments may
    // already point to its components, and they are loaded before the tree is dropped.
    auto object = std::make_unique<SceneObject>(name);
    FillObject(*object, data, file, Keep(Join(parentPath, name)), prefabRoot, depth);
    return object;
}

void SceneLoader::FillObject(SceneObject& object, const json& data, const std::string& file,
                             const std::string& path, SceneObject* prefabRoot, int depth) {
    // Children and prefab contents each go a level deeper.
    struct Level {
        // Lowers the count again on every way out, the early returns included.
        int& nesting;
        explicit Level(int& n) : nesting(++n) {}
        ~Level() { --nesting; }
    } level(nesting_);
    if (nesting_ > kMaxNesting) {
        Error(file, path, "objects nest more than " + std::to_string(kMaxNesting) + " levels deep");
        return;
    }
    // The prefab goes first so that the instance's own keys land on top of it. From here "./" in
    // the instance's own components and children means this instance, as it does inside the
    // prefab.
    if (const auto prefab = data.find("prefab"); prefab != data.end()) {
        if (!FillFromPrefab(object, *prefab, file, path, depth)) return;
        prefabRoot = &object;
    }

    // nlohmann's default object type iterates in key order, not file order, so "children" come
    // before "components" however the file is written. Steps that depend on order, "prefab" and
    // "set", are kept out of this loop.
    for (const auto& [key, value] : data.items()) {
        if (key == "name" || key == "prefab" || key == "set" || IsComment(key)) continue;
        if (key == "tag") {
            if (!value.is_string())
                Error(file, path, "\"tag\" must be a string");
            else
                object.tag = value.get<std::string>();
        } else if (key == "active") {
            if (!value.is_boolean())
                Error(file, path, "\"active\" must be true or false");
            else
                object.SetActive(value.get<bool>());
        } else if (key == "position") {
            // Starts from the current value, perhaps the prefab's, which a bad "position" leaves
            // in place. A two-number position sets z to 0 even where the prefab had another z.
            Vec3 position = object.transform.LocalPosition();
            if (!ReadVec3(value, position, 0.0f)) {
                Error(file, path, "\"position\" must be [x, y] or [x, y, z]");
            }
            object.transform.SetLocalPosition(position);
        } else if (key == "rotation") {
            float rotation = object.transform.LocalRotation();
            if (!field_detail::ReadFloat(value, rotation)) {
                Error(file, path, "\"rotation\" must be a number of degrees");
            }
            object.transform.SetLocalRotation(rotation);
        } else if (key == "scale") {
            // Here a missing z means 1, so [2, 2] does not flatten the object in depth.
            Vec3 scale = object.transform.LocalScale();
            if (!ReadVec3(value, scale, 1.0f)) {
                Error(file, path, "\"scale\" must be [x, y] or [x, y, z]");
            }
            object.transform.SetLocalScale(scale);
        } else if (key == "components") {
            if (!value.is_array()) {
                Error(file, path, "\"components\" must be a list");
                continue;
            }
            for (const json& componentData : value) {
                // On a prefab instance these are added after the components the prefab brought
                // along; changing those is the work of "set".
                AddComponent(object, componentData, file, path, prefabRoot);
            }
        } else if (key == "children") {
            if (!value.is_array()) {
                Error(file, path, "\"children\" must be a list");
                continue;
            }
            for (const json& childData : value) {
                if (auto child = BuildObject(childData, file, path, prefabRoot, depth)) {
                    object.AddChild(std::move(child));
                }
            }
        } else {
            Error(file, path, key.empty() ? "an empty key" : "unknown key \"" + key + "\"");
        }
    }

    // Last, so a "set" can reach both the prefab's children and those listed at this placement.
    // Its assignments also queue behind the prefab's, so the outermost "set" for a field is loaded
    // last. The values it overrides are loaded too, and must be valid.
    if (const auto set = data.find("set"); set != data.end()) {
        ApplyOverrides(object, *set, file, path);
    }
}

void SceneLoader::ApplyOverrides(SceneObject& instance, const json& overrides,
                                 const std::string& file, const std::string& path) {
    if (!overrides.is_object()) {
        Error(file, path, "\"set\" must map \"Child#Type.field\" to values");
        return;
    }
    for (const auto& [target, value] : overrides.items()) {
        const auto hash = target.find('#');
        // The search starts at the '#', so dots in object names do no harm: in "v1.2#Text.size" it
        // skips the dot at 2 and finds the one at 9, giving "Text" and "size".
        const auto dot = target.find('.', hash == std::string::npos ? 0 : hash);
        if (hash == std::string::npos || dot == std::string::npos) {
            Error(file, path, "\"set\" key \"" + target + "\" is not \"Child#Type.field\"");
            continue;
        }
        const std::string childPath = target.substr(0, hash);
        // Both views look into the key inside the parsed file, which files_ keeps, so the
        // assignment can hold them without copies.
        const std::string_view typeName = std::string_view(target).substr(hash + 1, dot - hash - 1);
        const std::string_view fieldName = std::string_view(target).substr(dot + 1);
        SceneObject* child = instance.Find(childPath);
        if (!child) {
            Error(file, path, "\"set\": no child \"" + childPath + "\"");
            continue;
        }
        const ComponentType* type = sources_.components.Find(typeName);
        Component* component = type ? child->GetComponent(*type) : nullptr;
        if (!component) {
            Error(file, Join(path, childPath), "\"set\": no component " + std::string(typeName));
            continue;
        }
        const FieldInfo* field = type->FindField(fieldName);
        if (!field || !field->SceneSet()) {
            Error(file, Join(path, childPath) + ": " + std::string(typeName),
                  field ? "field \"" + std::string(fieldName) + "\" is set by code"
                        : "unknown field \"" + std::string(fieldName) + "\"");
            continue;
        }
        // Passing the instance makes "./" in the value start at the object that carries the "set",
        // not at the prefab the target came from.
        assignments_.push_back({component, field, &value, &instance, &file,
                                &Keep(Join(path, childPath)), typeName, fieldName});
    }
}

// False means the contents could not be filled in; FillObject then skips the instance's own keys,
// which would mostly add errors about things that are not there.
bool SceneLoader::FillFromPrefab(SceneObject& instance, const json& prefabName,
                                 const std::string& file, const std::string& path, int depth) {
    if (!prefabName.is_string() || !IsSafeAssetName(prefabName.get_ref<const std::string&>())) {
        Error(file, path, "\"prefab\" must name a prefab");
        return false;
    }
    const std::string& name = prefabName.get_ref<const std::string&>();
    // Only prefabs still being filled are listed, so the same prefab twice side by side is fine,
    // while A holding B holding A is caught at the second A.
    if (std::find(expanding_.begin(), expanding_.end(), name) != expanding_.end()) {
        Error(file, path, "prefab \"" + name + "\" holds a copy of itself");
        return false;
    }
    if (depth >= kMaxPrefabDepth) {
        Error(file, path, "prefabs nest more than " + std::to_string(kMaxPrefabDepth) + " deep");
        return false;
    }
    std::string prefabFile = sources_.assetsDir + "/prefabs/" + name + ".json";
    // A prefab placed again is not looked for again.
    auto read = files_.find(prefabFile);
    // A missing file is not stored, so each placement reports it with its own path. ReadJson
    // stores an entry even on failure, so the second find succeeds.
    if (read == files_.end()) {
        if (!sources_.files.IsFile(prefabFile)) {
            Error(file, path, "no prefab \"" + name + "\"");
            return false;
        }
        ReadJson(prefabFile);
        read = files_.find(prefabFile);
    }
    const json* prefabData = read->second.get();
    // ReadJson has already reported why.
    if (!prefabData) return false;
    if (!prefabData->is_object() || !prefabData->contains("prefab") ||
        !(*prefabData)["prefab"].is_object() || !prefabData->contains("format") ||
        (*prefabData)["format"] != kFormat) {
        Error(prefabFile, "", "expected {\"format\": 1, \"prefab\": OBJECT}");
        return false;
    }
    // The prefab's own name is ignored: the scene names the instance.
    expanding_.push_back(name);
    // The file name the prefab's assignments point to is the one its parsed file is kept under.
    FillObject(instance, (*prefabData)["prefab"], read->first, path, &instance, depth + 1);
    expanding_.pop_back();
    return true;
}

// Creates the component at once, so references can find it, but leaves its fields for
// ApplyAssignments. The addresses of file and path are stored, so both must last until then: pass
// kept strings or map keys, not temporaries.
void SceneLoader::AddComponent(SceneObject& object, const json& data, const std::string& file,
                               const std::string& path, SceneObject* prefabRoot) {
    if (!data.is_object() || !data.contains("type") || !data["type"].is_string()) {
        Error(file, path, "a component needs a \"type\"");
        return;
    }
    const std::string& typeName = data["type"].get_ref<const std::string&>();
    const ComponentType* type = sources_.components.Find(typeName);
    if (!type) {
        Error(file, path, "unknown component \"" + typeName + "\"");
        return;
    }
    std::unique_ptr<Component> created = type->Create();
    if (!created) {
        Error(file, path, "component \"" + typeName + "\" cannot be placed in a scene");
        return;
    }
    // The object takes ownership; the raw pointer is for the assignments.
    Component* component = object.AddComponent(std::move(created));
    for (const auto& [key, value] : data.items()) {
        if (key == "type" || IsComment(key)) continue;
        // Handled before the field lookup and applied straight away, so "enabled" is not available
        // as a field name in scene files.
        if (key == "enabled") {
            if (!value.is_boolean())
                Error(file, path + ": " + typeName, "\"enabled\" must be true or false");
            else
                component->SetEnabled(value.get<bool>());
            continue;
        }
        const FieldInfo* field = type->FindField(key);
        if (!field) {
            Error(file, path + ": " + typeName, "unknown field \"" + key + "\"");
        } else if (!field->SceneSet()) {
            Error(file, path + ": " + typeName, "field \"" + key + "\" is set by code");
        } else {
            assignments_.push_back(
                {component, field, &value, prefabRoot, &file, &path, typeName, key});
        }
    }
}

// Loads the fields in the order they were queued and goes on after a failure, so that each wrong
// field gets its own message.
void SceneLoader::ApplyAssignments() {
    for (const Assignment& a : assignments_) {
        // Load calls back into the Resolve methods, which take the meaning of "./" from this
        // member, so it must be set for each assignment.
        currentPrefabRoot_ = a.prefabRoot;
        std::string error;
        if (!a.field->Load(*a.component, *a.value, *this, error)) {
            Error(*a.file, *a.path + ": " + std::string(a.type) + "." + std::string(a.key),
                  error.empty() ? "wrong value" : error);
        }
    }
    currentPrefabRoot_ = nullptr;
    assignments_.clear();
}

// Paths with "./" start at the current prefab instance, all others at the scene root, even inside
// a prefab: there "./Icon" is the instance's child and "Icon" a top-level object. An empty path
// finds nothing.
SceneObject* SceneLoader::ResolveObject(std::string_view path, std::string& error) {
    SceneObject* found = nullptr;
    if (path == "." || path.starts_with("./")) {
        if (!currentPrefabRoot_) {
            error = "\"" + std::string(path) + "\": \"./\" paths work only inside prefabs";
            return nullptr;
        }
        found = path == "." ? currentPrefabRoot_ : currentPrefabRoot_->Find(path.substr(2));
    } else if (!path.empty()) {
        found = root_->Find(path);
    }
    if (!found) error = "no object at \"" + std::string(path) + "\"";
    return found;
}

// Without a '#' the reference names just an object: the answer is true and component is null. On
// false, object may already be set.
bool SceneLoader::ResolveComponent(std::string_view reference, SceneObject*& object,
                                   Component*& component, std::string& error) {
    const auto hash = reference.find('#');
    std::string_view objectPath = reference.substr(0, hash);
    // "#Image" thus means the component on the prefab instance itself, and fails outside a prefab
    // like "." does.
    if (objectPath.empty()) objectPath = ".";
    object = ResolveObject(objectPath, error);
    if (!object) return false;
    component = nullptr;
    if (hash == std::string_view::npos) return true;
    const std::string typeName(reference.substr(hash + 1));
    const ComponentType* type = sources_.components.Find(typeName);
    if (!type) {
        error = "unknown component \"" + typeName + "\" in \"" + std::string(reference) + "\"";
        return false;
    }
    component = object->GetComponent(*type);
    if (!component) {
        error = "no " + typeName + " on \"" + std::string(objectPath) + "\"";
        return false;
    }
    return true;
}

// Null comes with a message in error; on success error is left alone.
const SpriteAsset* SceneLoader::FindSprite(std::string_view name, std::string& error) {
    const SpriteAsset* asset = sources_.sprites.Find(name);
    if (!asset) error = "no sprite \"" + std::string(name) + "\"";
    return asset;
}

const AudioClip* SceneLoader::FindClip(std::string_view name, std::string& error) {
    const AudioClip* clip = sources_.clips.Find(name);
    if (!clip) error = "no sound clip \"" + std::string(name) + "\"";
    return clip;
}

// Parses "Path#Type.Operation" with optional arguments in parentheses, and checks each part
// against the tree and the component type. out is written only when all of it holds.
bool SceneLoader::ResolveBinding(std::string_view text, Binding& out, std::string& error) {
    const auto hash = text.find('#');
    const auto open = text.find('(');
    const auto dot = text.find('.', hash == std::string_view::npos ? 0 : hash);
    // The '(' must follow the operation's dot, so "Menu#Score(1.5)" is refused and the dot in 1.5
    // is not taken for the separator. The ')' must be the very last character.
    if (hash == std::string_view::npos || dot == std::string_view::npos ||
        (open != std::string_view::npos && (open < dot || text.back() != ')'))) {
        error = "\"" + std::string(text) + "\" is not \"Path#Type.Operation\"";
        return false;
    }
    std::string_view objectPath = text.substr(0, hash);
    if (objectPath.empty()) objectPath = ".";
    SceneObject* target = ResolveObject(objectPath, error);
    if (!target) return false;
    const std::string typeName(text.substr(hash + 1, dot - hash - 1));
    // In "Menu#Score.Add(5, 2)" the dot is at 10 and the '(' at 14, so the name is the 3
    // characters from 11: "Add".
    const std::string opName(
        text.substr(dot + 1, (open == std::string_view::npos ? text.size() : open) - dot - 1));
    const ComponentType* type = sources_.components.Find(typeName);
    if (!type) {
        error = "unknown component \"" + typeName + "\"";
        return false;
    }
    if (!target->GetComponent(*type)) {
        error = "no " + typeName + " on \"" + std::string(objectPath) + "\"";
        return false;
    }
    const OperationInfo* op = type->FindOperation(opName);
    if (!op) {
        error = "unknown operation " + typeName + "." + opName;
        return false;
    }
    std::vector<Value> args;
    if (open != std::string_view::npos) {
        // The 2 taken off stands for the two parentheses: with size 20 and '(' at 14, the 4
        // characters "5, 2" remain.
        for (const std::string& token : SplitArgs(text.substr(open + 1, text.size() - open - 2))) {
            args.push_back(ParseValue(token));
        }
    }
    // Compares only the number of arguments; their types are not looked at here.
    if (args.size() != op->ParameterTypes().size()) {
        error = typeName + "." + opName + " takes " + std::to_string(op->ParameterTypes().size()) +
                " argument(s)";
        return false;
    }
    out.Set(target, type, op, std::move(args), std::string(text));
    return true;
}

}  // namespace kickvale
